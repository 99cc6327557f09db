// AudioPlayer: the waveform player behind the Sound object. It loads a WAVE file in full, plays
// it once on the audio worker and answers, when its owner asks, whether the play has ended; the
// owner polls it from its own thread (there is no call back). The SDL2 player is made here.
// Not here: repeat cycles, pauses or events (the Sound object), nor any other audio format.
#pragma once

#include <memory>
#include <string>

namespace platform {

// One owner thread calls every method; only the end of a play is learnt from the worker.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // Loads the WAVE file at the path (POSIX form, UTF-8) synchronously, replacing the file held
    // before; a running play stops first. False for an empty path, a missing or unreadable file
    // or one that is no WAVE file; nothing is held then.
    virtual bool Open(const std::string& path) = 0;
    // Starts the opened file from its beginning, once, without looping; a running play stops
    // first. False when no file is open or no audio output could be started.
    virtual bool Play() = 0;
    // Ends a running play; its end is never reported. Nothing when none runs.
    virtual void Stop() = 0;
    // True once when the play last started has played all its samples (the output is released
    // then); false while it runs, after Stop, or when none was started.
    virtual bool TakePlayEnded() = 0;
};

// The SDL2 player. SDL's audio subsystem is started at its first Play and given back when the
// player goes; SDL_AUDIODRIVER chooses the output as SDL documents ("disk", "dummy", ...).
// Never null.
std::unique_ptr<AudioPlayer> CreateAudioPlayer();

}  // namespace platform
