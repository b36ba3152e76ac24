// The benchmarks run with the client's heap settings (main.cpp), so their
// figures are the client's.
#include "util/sys/heap_tuning.h"

namespace {

const bool clientHeap = (keepHeapPagesForRepaints(), true);

} // namespace
