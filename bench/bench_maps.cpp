// Map loading costs, per shipped map:
//   load     read and expand the layout file (JSON parse, templates, mazes, checks)
//   source   turn the layout into the navigation builder's triangle soup
//   nav      build the navigation mesh of one agent type (0: humans, 1: nextbots)
//   crowded  the triangle soup of a made-up layout of N crates on a 500 x 500
//            floor, to show how the cost grows with the box count (the cap on a
//            map's primitives is far below these counts)
// Counters: boxes, triangles, polygons of the built mesh.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>

#include "content/maps/MapLayoutLoader.h"
#include "content/maps/MapNavigation.h"
#include "platform/nav/NavMesh.h"

namespace {

using namespace Content::Maps;

constexpr std::array<const char*, 5> kMaps{"Labyrinth", "BigCity", "DeDust2", "Lloydminster", "Backrooms"};

std::filesystem::path PathOf(int map) { return MapLayoutPath(ARENA_DEFAULT_ASSETS, kMaps[static_cast<std::size_t>(map)]); }

void BM_Load(benchmark::State& state) {
    const auto path = PathOf(static_cast<int>(state.range(0)));
    std::size_t boxes = 0;
    for (auto _ : state) {
        MapLayout layout = LoadMapLayout(path);
        boxes = layout.boxes.size();
        benchmark::DoNotOptimize(layout);
    }
    state.SetLabel(kMaps[static_cast<std::size_t>(state.range(0))]);
    state.counters["boxes"] = static_cast<double>(boxes);
}

void BM_Source(benchmark::State& state) {
    const MapLayout layout = LoadMapLayout(PathOf(static_cast<int>(state.range(0))));
    std::size_t triangles = 0;
    for (auto _ : state) {
        arena::NavMeshBuildSource src = NavSourceFromLayout(layout);
        triangles = src.TriangleCount();
        benchmark::DoNotOptimize(src);
    }
    state.SetLabel(kMaps[static_cast<std::size_t>(state.range(0))]);
    state.counters["triangles"] = static_cast<double>(triangles);
}

void BM_Nav(benchmark::State& state) {
    const MapLayout layout = LoadMapLayout(PathOf(static_cast<int>(state.range(0))));
    const arena::NavMeshBuildSource src = NavSourceFromLayout(layout);
    const arena::NavAgentSettings agent = MapAgentTypes()[static_cast<std::size_t>(state.range(1))];
    int polygons = 0;
    for (auto _ : state) {
        arena::NavMesh mesh;
        if (!mesh.Build(src, agent)) state.SkipWithError("build failed");
        polygons = mesh.PolygonCount();
    }
    state.SetLabel(std::string(kMaps[static_cast<std::size_t>(state.range(0))]) + (state.range(1) ? " nextbot" : " human"));
    state.counters["polygons"] = polygons;
}

void BM_SourceCrowded(benchmark::State& state) {
    MapLayout layout;
    MapBox floor;
    floor.center = {0, -0.5f, 0};
    floor.halfExtents = {250, 0.5f, 250};
    layout.boxes.push_back(floor);
    const auto n = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
        MapBox crate;
        crate.center = {-248 + 496.0f * static_cast<float>(i % side) / static_cast<float>(side), 1,
                        -248 + 496.0f * static_cast<float>(i / side) / static_cast<float>(side)};
        crate.halfExtents = {0.5f, 1, 0.5f};
        layout.boxes.push_back(crate);
    }
    for (auto _ : state) {
        arena::NavMeshBuildSource src = NavSourceFromLayout(layout);
        benchmark::DoNotOptimize(src);
    }
    state.counters["boxes"] = static_cast<double>(layout.boxes.size());
}

BENCHMARK(BM_Load)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Source)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SourceCrowded)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nav)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
