// Recording and replaying the input layer: what comes out of a replay is
// what went in, and a file a person hands over is read or refused cleanly.
#include <cstdio>
#include <memory>
#include <string>

#include "InputFixture.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"
#include "platform/input/InputTape.h"

namespace arena::test {
namespace {

// An in-memory file for the recorder.
class MemoryFile {
public:
    // open_memstream keeps the addresses of _data and _size and updates both whenever the stream
    // is flushed or closed.
    MemoryFile() : _file(open_memstream(&_data, &_size)) {}
    ~MemoryFile() {
        // Close before free: closing still writes to the buffer and may move it. The buffer comes
        // from malloc and belongs to the caller, hence std::free.
        if (_file) std::fclose(_file);
        std::free(_data);
    }
    // The stream stays owned by this object. Declare a recorder after its MemoryFile, so that it
    // is destroyed first.
    std::FILE* Get() const { return _file; }
    std::string Text() {
        // _data and _size are valid only after a flush. The text is returned as a copy, because
        // later writes may move the buffer.
        std::fflush(_file);
        return std::string(_data, _size);
    }

private:
    // These two must stay declared before _file. Members are initialised in this order, and their
    // defaults would otherwise overwrite what open_memstream had set.
    char* _data = nullptr;
    std::size_t _size = 0;
    std::FILE* _file;
};

// What the game sees after each frame: the pointer events of a pad, the
// axes, the buttons and the look.
std::string Observe(const PointerLog& log, std::size_t& seen) {
    // seen is the caller's place in the log, so each call adds only the pointer events that came
    // since the last one.
    std::string s;
    for (; seen < log.entries.size(); ++seen) {
        const auto& [kind, d] = log.entries[seen];
        s += kind + "(" + std::to_string(d.pointerId) + " " + std::to_string(d.position.x) + " " + std::to_string(d.position.y) + ") ";
    }
    s += "axes " + std::to_string(Input::GetAxis(Input::kHorizontal)) + " " + std::to_string(Input::GetAxis(Input::kVertical));
    s += " fire " + std::to_string(Input::GetButton(Input::kFire)) + " aim " + std::to_string(Input::GetButton(Input::kAim));
    // The jump edge and the look delta last one frame, so this has to be called before
    // engine.Frame clears them.
    s += " jump " + std::to_string(Input::GetButtonDown(Input::kJump)) + " look " + std::to_string(Input::LookDelta().x) + " " +
         std::to_string(Input::LookDelta().y) + " " + std::to_string(Input::LookHeld()) + "\n";
    return s;
}

using ReplayTest = InputTest;

// Plays five frames live while recording them, replays the recording into a second engine that is
// recorded too, and compares both what the game saw and the two files.
TEST_F(ReplayTest, AReplayFeedsTheGameTheSameEventsInTheSameFramesAndRecordsTheSameFile) {
    RectTransform* pad = Panel("pad", *root, {500, 250}, {1000, 500});
    auto* log = pad->Owner()->AddComponent<PointerLog>();
    MemoryFile first;
    InputRecorder recorder(first.Get(), {42, "BigCity", "Human", 1.0f / 60});
    input.SetRecorder(&recorder);

    // Five frames of touches, keys and mouse, with uneven frame times.
    const float times[] = {0.016f, 0.021f, 0.0333f, 0.008f, 0.0171f};
    std::string seenLive;
    std::size_t seen = 0;
    for (int f = 0; f < 5; ++f) {
        switch (f) {
        case 0:
            Down(11, {100, 100});
            Key(SDL_SCANCODE_LSHIFT, true);
            Key(SDL_SCANCODE_W, true);
            break;
        case 1:
            Move(11, {130, 90});
            Down(12, {800, 300});
            MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, {400, 200});
            MouseMotion({410, 190}, 5, 5);
            break;
        case 2:
            Move(12, {820, 310});
            Up(11, {130, 90});
            Key(SDL_SCANCODE_SPACE, true);
            MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, {410, 190});
            break;
        case 3: {
            SDL_Event text{};
            text.type = SDL_TEXTINPUT;
            // A space, a percent sign and a three-byte character: the first two have a meaning of
            // their own in the file's lines, so the text survives only if it is escaped and read
            // back properly.
            std::snprintf(text.text.text, sizeof text.text.text, "%s", "a %\xe4\xbd\xa0");
            input.HandleEvent(text);
            Key(SDL_SCANCODE_W, false);
            // Focus is lost while Shift and finger 12 are still down, so the replay must also
            // match in how held input ends.
            WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            break;
        }
        default: MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {700, 400}); break;
        }
        // The frame is closed under the number it has before engine.Frame moves the count on. The
        // replay loop below keeps the same order.
        recorder.EndFrame(engine.GetClock().frameCount, times[f]);
        seenLive += Observe(*log, seen);
        engine.Frame(times[f]);
    }
    // The fixture's InputSystem outlives the local recorder, so it must let go of the pointer.
    input.SetRecorder(nullptr);
    const std::string recorded = first.Text();

    std::string error;
    std::optional<InputReplay> replay = InputReplay::Parse(recorded, "run.txt", error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(*replay->GetHeader().seed, 42u);
    EXPECT_EQ(replay->GetHeader().map, "BigCity");
    EXPECT_EQ(replay->FrameCount(), 5u);

    // The same again in a fresh engine, fed by the replay alone.
    Input::Reset();
    // Input is static and shared by both engines, which is why it is reset first; the old engine
    // is not stepped again.
    Engine second;
    auto& events2 = second.AddSystem<UiEventSystem>();
    auto& input2 = second.AddSystem<InputSystem>(&events2);
    input2.SetScreen(Vec2(1920, 1080), Vec2(1920, 1080)); // the replay's screen line puts it right
    Canvas* canvas2 = Ui::CreateCanvas(second.GetScene(), "Canvas");
    canvas2->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    RectTransform* pad2 = Ui::CreateElement("pad", *canvas2->GetRect());
    pad2->Place(Vec2(0, 0), {500, 250}, {1000, 500});
    pad2->Owner()->AddComponent<Image>();
    auto* log2 = pad2->Owner()->AddComponent<PointerLog>();
    MemoryFile again;
    InputRecorder recorder2(again.Get(), {42, "BigCity", "Human", 1.0f / 60});
    std::string seenReplayed;
    // The second log starts empty; keeping the old count would skip its first events.
    seen = 0;
    input2.SetRecorder(&recorder2);
    while (!replay->Done()) {
        const std::uint64_t frame = second.GetClock().frameCount;
        const std::optional<float> dt = replay->Feed(frame, input2, error);
        // Stops at the first refusal, because dt is empty then and is dereferenced below.
        ASSERT_TRUE(dt) << error;
        recorder2.EndFrame(frame, *dt);
        seenReplayed += Observe(*log2, seen);
        second.Frame(*dt);
    }
    input2.SetRecorder(nullptr);
    EXPECT_EQ(seenReplayed, seenLive);
    // Equal text means that positions and frame times pass through the file without loss.
    EXPECT_EQ(again.Text(), recorded);
    EXPECT_NE(seenLive.find("down(0 100"), std::string::npos) << seenLive; // the stream is not empty
    // Both clocks add the same frame times in the same order, so the sums can be compared this
    // closely.
    EXPECT_DOUBLE_EQ(second.GetClock().time, engine.GetClock().time); // the recorded frame times
    EXPECT_EQ(second.GetClock().frameCount, engine.GetClock().frameCount);
}

} // namespace
} // namespace arena::test
