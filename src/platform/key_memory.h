// The key-release rule shared by every implementation of the layer: a key
// counts as released when it is up in the last sample and an earlier
// question about it found it down. Only asking changes the memory.
#pragma once

class KeyReleaseMemory {
public:
    // `down`: the key in the last sample. Returns 1 for a release, else 0.
    int ask(bool down) {
        if (down) {
            seen_down_ = true;
            return 0;
        }
        if (seen_down_) {
            seen_down_ = false;
            return 1;
        }
        return 0;
    }

private:
    bool seen_down_ = false;
};
