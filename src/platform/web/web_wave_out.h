// The wave-out in the browser: each block is handed to WebAudio, scheduled right after the one
// before, and reported finished once the audio clock has passed its end.
#pragma once

// Reports the blocks that have finished playing; the game thread calls it whenever it pumps, so
// the completion handler runs on the game thread, as in the headless output.
void ServiceWebWaveOuts();
