/*
 * Checks the arguments and block states of the wave-out calls and leaves the playing to a device
 * object, headless or real. A block moves through its header flags: prepared, queued by
 * WaveOutWrite, handed back, then unprepared. A stream with blocks still queued cannot be closed,
 * so WaveOutReset has to come before WaveOutClose if any remain.
 */
#include "platform/wave_out.h"

#include "platform/options.h"
#include "platform/wave_out_backend.h"

MMRESULT WaveOutOpen(HWAVEOUT* device, uint32_t deviceId, const WAVEFORMATEX* format, WaveOutProc callback,
                     void* instance, uint32_t flags) {
  if (device == nullptr) return MMSYSERR_INVALPARAM;
  *device = nullptr;
  // The caller's handle is already null here, so a refused open never leaves an old value in it.
  if (format == nullptr || deviceId != WAVE_MAPPER || flags != CALLBACK_FUNCTION || callback == nullptr) {
    return MMSYSERR_INVALPARAM;
  }
  // The average byte rate and extra size are not checked; the other fields must match exactly.
  if (format->formatTag != WAVE_FORMAT_PCM || format->channels != 1 || format->samplesPerSec != WAVE_OUT_RATE ||
      format->bitsPerSample != 8 || format->blockAlign != 1) {
    return WAVERR_BADFORMAT;
  }
  std::unique_ptr<PlatformWaveOut> opened =
      CurrentLaunchOptions().headless ? OpenHeadlessWaveOut() : OpenDeviceWaveOut();
  if (!opened) return MMSYSERR_ERROR;
  // Callback and instance must be in place before the handle is published and WOM_OPEN is sent,
  // because the callback may use the device at once.
  opened->callback = callback;
  opened->instance = instance;
  *device = opened.release();
  (*device)->callback(*device, WOM_OPEN, instance, nullptr, 0);
  return MMSYSERR_NOERROR;
}

MMRESULT WaveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, uint32_t headerSize) {
  if (device == nullptr) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || headerSize < sizeof(WAVEHDR) || header->data == nullptr) return MMSYSERR_INVALPARAM;
  // Clearing the done flag lets a header that was played before be used again.
  header->flags = (header->flags & ~WHDR_DONE) | WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT WaveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, uint32_t headerSize) {
  if (device == nullptr) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || headerSize < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
  if (header->flags & WHDR_INQUEUE) return 33;  // still playing
  header->flags &= ~WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT WaveOutWrite(HWAVEOUT device, WAVEHDR* header, uint32_t headerSize) {
  if (device == nullptr) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || headerSize < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
  if (!(header->flags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
  // A block already in the queue is refused, so the same header cannot be queued twice.
  if (header->flags & WHDR_INQUEUE) return MMSYSERR_INVALPARAM;
  // The flags change before Queue, since after that call the audio thread may finish the block at
  // any moment.
  header->flags = (header->flags & ~WHDR_DONE) | WHDR_INQUEUE;
  device->Queue(header);
  return MMSYSERR_NOERROR;
}

MMRESULT WaveOutReset(HWAVEOUT device) {
  if (device == nullptr) return MMSYSERR_INVALHANDLE;
  // TakeAll hands over the queued blocks first, and each is then finished on the calling thread.
  for (WAVEHDR* header : device->TakeAll()) device->Finish(header);
  return MMSYSERR_NOERROR;
}

MMRESULT WaveOutClose(HWAVEOUT device) {
  if (device == nullptr) return MMSYSERR_INVALHANDLE;
  if (device->HasQueued()) return 33;  // still playing: reset first
  // WOM_CLOSE goes out while the device still exists, so the callback gets a valid handle; it must
  // not keep it afterwards.
  device->callback(device, WOM_CLOSE, device->instance, nullptr, 0);
  CloseHeadlessWaveOut(device);
  delete device;
  return MMSYSERR_NOERROR;
}
