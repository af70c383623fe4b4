// A change of the largest project (32,767 ducts) as one undo step: the copy Begin keeps and the
// comparison Commit makes, for a delete in the middle taken back, and for one field of every
// duct set as Follow On sets it, taken back and made again.
#include <benchmark/benchmark.h>

#include "project/ProjectChange.h"
#include "project/ProjectModel.h"

using namespace ventaro;

namespace {

project::Project Largest() {
  project::Project p;
  for (int k = 1; k <= project::kMaxDucts; ++k) {
    (void)p.AppendDuct(project::RigidColour, 0.1, (k % 30) / 30.0, 0.5, (k % 30) / 30.0);
    p.Ducts.back().Flow = k;
  }
  return p;
}

void BM_DeleteInTheMiddleAndUndo(benchmark::State& state) {
  project::Project p = Largest();
  for (auto _ : state) {
    auto change = p.Begin("Delete Duct R16383");
    (void)p.DeleteDuct(project::kMaxDucts / 2);
    auto step = change.Commit();
    step->Undo(p);
    benchmark::DoNotOptimize(p.Ducts.data());
  }
}
BENCHMARK(BM_DeleteInTheMiddleAndUndo)->Unit(benchmark::kMillisecond);

void BM_FollowOnOverEveryDuctUndoAndRedo(benchmark::State& state) {
  project::Project p = Largest();
  double value = 0;
  for (auto _ : state) {
    auto change = p.Begin("Set Flow of R1");
    value += 1;
    for (std::size_t k = 1; k < p.Ducts.size(); ++k) p.Ducts[k].Flow = value;
    auto step = change.Commit();
    step->Undo(p);
    step->Redo(p);
    benchmark::DoNotOptimize(p.Ducts.data());
  }
}
BENCHMARK(BM_FollowOnOverEveryDuctUndoAndRedo)->Unit(benchmark::kMillisecond);

}  // namespace
