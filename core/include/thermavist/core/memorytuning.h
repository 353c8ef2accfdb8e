#pragma once

namespace tv::core {

// Frames, files and pictures are buffers of a few hundred kilobytes that are
// allocated and freed for every image. The C library hands such sizes to the
// system as fresh mappings, so each image pays page faults on every buffer
// again (on virtual machines several milliseconds per image). Programs call
// this once at start so that freed buffers are reused from the heap instead.
void keepLargeBuffersInHeap();

} // namespace tv::core
