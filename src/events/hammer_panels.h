// The hammer's own result labels: the rows' PASS, FAIL and FOUL and the big FOUL (the record
// panel and the distance bubble are the distance events' own).
#pragma once
#include <cstdint>

// The label of the current attempt's row: PASS, FAIL or FOUL.
void DrawAttemptPass();
void DrawAttemptFail();
void DrawAttemptFoul();
// The big FOUL over the field.
void DrawBigFoul();
