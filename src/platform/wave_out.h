// The wave-out audio service the game is written against: one output stream of PCM blocks that
// are handed back through a completion callback once played. Two stand-ins: the backend's real
// audio device (SDL, or WebAudio in the browser), and a headless output that plays in virtual
// time and can record to a WAV file.
#pragma once
#include <cstdint>

struct PlatformWaveOut;
using HWAVEOUT = PlatformWaveOut*;
using MMRESULT = uint32_t;

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT WAVERR_UNPREPARED = 34;
constexpr MMRESULT WAVERR_BADFORMAT = 32;

constexpr uint32_t WAVE_MAPPER = 0xFFFFFFFFu;
constexpr uint32_t CALLBACK_FUNCTION = 0x00030000u;
constexpr uint16_t WAVE_FORMAT_PCM = 1;

constexpr uint32_t WOM_OPEN = 0x3BB;
constexpr uint32_t WOM_CLOSE = 0x3BC;
constexpr uint32_t WOM_DONE = 0x3BD;

constexpr uint32_t WHDR_DONE = 0x1;
constexpr uint32_t WHDR_PREPARED = 0x2;
constexpr uint32_t WHDR_INQUEUE = 0x10;

struct WAVEFORMATEX {
  uint16_t formatTag;
  uint16_t channels;
  uint32_t samplesPerSec;
  uint32_t avgBytesPerSec;
  uint16_t blockAlign;
  uint16_t bitsPerSample;
  uint16_t extraSize;
};

// Exactly 32 bytes, so that a block is one allocation of header plus samples.
struct WAVEHDR {
  uint8_t* data;
  uint32_t bufferLength;
  uint32_t bytesRecorded;
  void* user;
  uint32_t flags;
  uint32_t loops;
};
static_assert(sizeof(WAVEHDR) <= 32);

// Runs on the audio thread (SDL) or on the game thread (headless). param1 is the finished header.
using WaveOutProc = void (*)(HWAVEOUT device, uint32_t message, void* instance, WAVEHDR* param1,
                             uintptr_t param2);

// Only 8-bit unsigned mono at 22050 Hz is offered; any other format gives WAVERR_BADFORMAT.
MMRESULT WaveOutOpen(HWAVEOUT* device, uint32_t deviceId, const WAVEFORMATEX* format, WaveOutProc callback,
                     void* instance, uint32_t flags);
MMRESULT WaveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, uint32_t headerSize);
MMRESULT WaveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, uint32_t headerSize);
MMRESULT WaveOutWrite(HWAVEOUT device, WAVEHDR* header, uint32_t headerSize);
// Hands every queued block back through the callback (on the calling thread) and stops playing.
MMRESULT WaveOutReset(HWAVEOUT device);
MMRESULT WaveOutClose(HWAVEOUT device);

// Headless output: finishes blocks as the virtual clock passes (one 2756-sample block per 125 ms)
// and, when a path is set, records everything played to an 8-bit mono 22050 Hz WAV file whose
// header is brought up to date whenever an output closes and at process exit.
void SetHeadlessWaveFile(const char* path);
// Brings the headless outputs up to the given virtual time (what the clock hook calls).
void AdvanceHeadlessWaveOut(uint32_t nowMs);
