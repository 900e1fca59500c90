#include "platform/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

namespace arena {

namespace {

constexpr float kMinMove = 1e-5f;
constexpr int kMaxPlanes = 5;

enum class Pass { Horizontal, Up, Down };

// Removes from `v` every part that points into one of the planes; where two
// planes meet, keeps only the part along their crease.
Vec3 ClipToPlanes(const Vec3& input, const Vec3* planes, int count) {
    Vec3 v = input;
    for (int round = 0; round < 3; ++round) {
        bool clean = true;
        for (int i = 0; i < count; ++i) {
            const float d = glm::dot(v, planes[i]);
            if (d < -1e-6f) {
                v -= d * planes[i];
                clean = false;
            }
        }
        if (clean) return v;
    }
    if (count >= 2) {
        Vec3 crease = glm::cross(planes[count - 1], planes[count - 2]);
        const float len = glm::length(crease);
        if (len > 1e-4f) {
            crease /= len;
            const Vec3 w = crease * glm::dot(crease, input);
            for (int i = 0; i < count; ++i)
                if (glm::dot(w, planes[i]) < -1e-4f) return Vec3(0);
            return w;
        }
    }
    return Vec3(0);
}

class Mover {
public:
    Mover(const CapsuleState& s, const MoveSettings& m, CapsuleSweepFn sweep, CharacterMoveResult& r)
        : _s(s), _sweep(sweep), _r(r) {
        _halfSegment = std::max(0.0f, s.Height * 0.5f - s.Radius);
        _skin = std::clamp(m.SkinWidth, 0.0005f, std::max(0.0005f, s.Radius * 0.5f));
        _stepOffset = std::clamp(m.StepOffset, 0.0f, std::max(0.0f, s.Height - s.Radius));
        _cosSlope = std::cos(glm::radians(std::clamp(m.SlopeLimit, 0.0f, 90.0f)));
        _iterations = std::clamp(m.MaxIterations, 1, 8);
    }

    float StepOffset() const { return _stepOffset; }

    bool Walkable(const Vec3& n) const { return n.y > 1e-4f && n.y >= _cosSlope - 1e-4f; }

    bool Sweep(const Vec3& from, const Vec3& to, SweepHit& hit) {
        ++_r.Sweeps;
        return _sweep(from, to, hit);
    }

    void Touch(const SweepHit& h, const Vec3& centre, const Vec3& dir, float len) {
        if (Walkable(h.SurfaceNormal) && h.Point.y <= centre.y - _halfSegment) {
            _r.Flags |= CollisionFlags::Below;
            _r.Grounded = true;
            _r.GroundNormal = h.SurfaceNormal;
        } else if (h.Point.y >= centre.y + _halfSegment - 1e-3f) {
            _r.Flags |= CollisionFlags::Above;
        } else {
            _r.Flags |= CollisionFlags::Sides;
        }
        if (_r.ContactCount < CharacterMoveResult::kMaxContacts)
            _r.Contacts[_r.ContactCount++] = {h.HitCollider, h.Point, h.Normal, dir, len};
    }

    // Collide and slide from `pos` toward pos + move. In the horizontal pass
    // contacts that are not walkable act as vertical walls (and a low one sets
    // `wantsStep`); in the down pass standing ground ends the slide.
    void Slide(Vec3& pos, Vec3 move, Pass pass, bool* wantsStep, const Vec3* firstPlane = nullptr) {
        Vec3 planes[kMaxPlanes];
        int planeCount = 0;
        const Vec3 original = move;
        const Vec3 target = pos + move;
        if (firstPlane) {
            planes[planeCount++] = *firstPlane;
            move = ClipToPlanes(move, planes, planeCount);
        }
        for (int it = 0; it < _iterations; ++it) {
            const float len = glm::length(move);
            if (len < kMinMove) break;
            const Vec3 dir = move / len;
            // Look a skin width further, so a move ending against a surface
            // still stops the skin width short of it.
            const float reach = len + _skin;
            SweepHit h;
            if (!Sweep(pos, pos + dir * reach, h)) {
                pos += move;
                break;
            }
            Advance(pos, dir, reach, len, h);
            Touch(h, pos, dir, len);

            Vec3 n = h.Normal;
            if (pass == Pass::Down && Walkable(h.SurfaceNormal)) break;
            if (pass == Pass::Horizontal && !Walkable(n)) {
                if (wantsStep && n.y > -1e-3f && h.Point.y - Feet(pos) <= _stepOffset + _skin + 1e-3f) *wantsStep = true;
                const Vec3 flat(n.x, 0, n.z);
                const float fl = glm::length(flat);
                if (fl > 1e-4f) n = flat / fl;
            }
            if (planeCount < kMaxPlanes) planes[planeCount++] = n;
            move = ClipToPlanes(target - pos, planes, planeCount);
            if (pass == Pass::Down && move.y > 0) move.y = 0;
            if (pass == Pass::Up && move.y < 0) move.y = 0;
            // Never turn back against the wanted motion (jitter in corners).
            if (glm::dot(move, original) <= 0) break;
        }
    }

    // Lift by the step offset, move, drop back onto ground no higher than the
    // step offset above where the capsule stood.
    bool TryStep(Vec3& pos, const Vec3& horizontal) {
        const float startFeet = Feet(pos);
        SweepHit h;
        float lift = _stepOffset;
        if (Sweep(pos, pos + Vec3(0, lift, 0), h)) lift = std::max(0.0f, h.Fraction * lift - _skin);
        if (lift < 1e-3f) return false;
        Vec3 p = pos + Vec3(0, lift, 0);
        Slide(p, horizontal, Pass::Horizontal, nullptr);
        const float drop = lift + 2 * _skin;
        if (!Sweep(p, p - Vec3(0, drop, 0), h) || !Walkable(h.SurfaceNormal)) return false;
        if (h.Point.y - startFeet > _stepOffset + _skin + 1e-3f) return false;
        p.y -= h.Fraction * drop - _skin;
        Touch(h, p, Vec3(0, -1, 0), drop);
        _r.Flags |= CollisionFlags::Below;
        _r.Grounded = true;
        _r.GroundNormal = h.SurfaceNormal;
        pos = p;
        return true;
    }

    // Falls by `down` metres (0 for none); snaps onto ground up to `snap` below.
    void Descend(Vec3& pos, float down, float snap) {
        const float probe = down + snap + 2 * _skin;
        SweepHit h;
        if (!Sweep(pos, pos - Vec3(0, probe, 0), h)) {
            pos.y -= down;
            return;
        }
        const float d = h.Fraction * probe;
        if (Walkable(h.SurfaceNormal)) {
            if (d - _skin <= down + _skin || snap > 0) {
                pos.y -= d - _skin; // may rise by up to the skin to restore the gap
                Touch(h, pos, Vec3(0, -1, 0), probe);
            } else {
                pos.y -= down;
            }
            return;
        }
        // Too steep to stand on: reach it, then slide down along it.
        const float advance = std::max(0.0f, std::min(down, d - _skin));
        pos.y -= advance;
        if (d - _skin > down + _skin) return; // not touching yet
        Touch(h, pos, Vec3(0, -1, 0), probe);
        const float rest = down - advance;
        if (rest > kMinMove) Slide(pos, Vec3(0, -rest, 0), Pass::Down, nullptr, &h.Normal);
    }

private:
    float Feet(const Vec3& centre) const { return centre.y - _halfSegment - _s.Radius; }

    // Moves toward a hit found `reach` metres along `dir`, at most `len`,
    // keeping about the skin width from the surface.
    void Advance(Vec3& pos, const Vec3& dir, float reach, float len, const SweepHit& h) const {
        const float dist = std::clamp(h.Fraction, 0.0f, 1.0f) * reach;
        const float cosIn = -glm::dot(dir, h.Normal);
        pos += dir * std::clamp(dist - _skin / std::max(cosIn, 0.2f), 0.0f, len);
    }

    const CapsuleState& _s;
    CapsuleSweepFn _sweep;
    CharacterMoveResult& _r;
    float _halfSegment = 0;
    float _skin = 0;
    float _stepOffset = 0;
    float _cosSlope = 0;
    int _iterations = 4;
};

float HorizontalDistance(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

CharacterMoveResult MoveCapsule(const CapsuleState& state, const Vec3& delta, const MoveSettings& settings,
                                CapsuleSweepFn sweep) {
    CharacterMoveResult r;
    Mover mover(state, settings, sweep, r);
    Vec3 pos = state.Centre;
    const Vec3 horizontal(delta.x, 0, delta.z);

    if (glm::length(horizontal) >= kMinMove) {
        const Vec3 start = pos;
        const bool canStep = state.Grounded && delta.y <= kMinMove && mover.StepOffset() > 0;
        bool wantsStep = false;
        mover.Slide(pos, horizontal, Pass::Horizontal, canStep ? &wantsStep : nullptr);
        if (wantsStep) {
            const CharacterMoveResult plain = r;
            Vec3 stepped = start;
            const bool landed = mover.TryStep(stepped, horizontal);
            if (landed && HorizontalDistance(start, stepped) > HorizontalDistance(start, pos) + 1e-3f) {
                pos = stepped;
                r.SteppedUp = true;
            } else {
                const int sweeps = r.Sweeps;
                r = plain;
                r.Sweeps = sweeps;
            }
        }
    }

    if (delta.y > kMinMove) {
        mover.Slide(pos, Vec3(0, delta.y, 0), Pass::Up, nullptr);
    } else {
        const bool snap = state.Grounded || r.SteppedUp;
        mover.Descend(pos, std::max(0.0f, -delta.y), snap ? mover.StepOffset() : 0.0f);
    }

    r.Centre = pos;
    return r;
}

} // namespace arena
