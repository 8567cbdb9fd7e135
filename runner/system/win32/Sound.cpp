#include <windows.h>
#include <mmsystem.h>

#include "engine/Engine.h"
#include "system/SoundRules.h"
#include "system/win32/SystemCalls.h"

namespace kestro {

namespace {

void SendSoundCommand(const char* command) { mciSendStringA(command, nullptr, 0, nullptr); }

// Closes the sound of the last SoundPlay if it is still open; the alias
// answers its status only while it is.
void CloseOpenSound() {
    char mode[128] = "";
    mciSendStringA(kSoundStatusCommand, mode, sizeof mode, nullptr);
    if (mode[0]) SendSoundCommand(kSoundCloseCommand);
}

// Made by the first SoundPlay, so the end of the run closes its sound.
class OpenSound final : public FamilyState {
public:
    ~OpenSound() override { CloseOpenSound(); }
};

}  // namespace

// SoundPlay(file [, wait]): waits for the end only when wait is 1. Failures
// are not reported: a system without a sound device plays nothing.
int SoundPlay(Engine& engine, ArgList& args, Variant&) {
    engine.Family<OpenSound>();
    CloseOpenSound();
    bool wait = args.count() > 1 && args.at(1).AsInt() == 1;
    if (mciSendStringA(SoundOpenCommand(args.at(0).AsString()).c_str(), nullptr, 0, nullptr) == 0)
        SendSoundCommand(SoundPlayCommand(wait).c_str());
    return 0;
}

// The level of the first wave-output device; its outcome is not checked.
int SoundSetWaveVolume(Engine& engine, ArgList& args, Variant&) {
    std::optional<uint32_t> level = WaveVolumeLevel(args.at(0).AsInt());
    if (!level) {
        engine.SetError(1);
        return 0;
    }
    waveOutSetVolume(nullptr, *level);
    return 0;
}

}  // namespace kestro
