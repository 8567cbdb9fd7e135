/*
 * A fixed ring of hot-key ids. One slot always stays unused so that equal indices mean empty,
 * which leaves room for 63 ids.
 */
#include "engine/HostEvents.h"

namespace kestro {

namespace {

int32_t NextIndex(int32_t index) { return index + 1 == kHotKeyQueueSize ? 0 : index + 1; }

}  // namespace

void HotKeyQueue::Push(int32_t id) {
    int32_t next = NextIndex(writeIndex_);
    if (next == readIndex_) return;
    ids_[writeIndex_] = id;
    writeIndex_ = next;
}

bool HotKeyQueue::Pop(int32_t& id) {
    if (readIndex_ == writeIndex_) return false;
    id = ids_[readIndex_];
    readIndex_ = NextIndex(readIndex_);
    return true;
}

}  // namespace kestro
