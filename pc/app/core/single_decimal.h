#pragma once
// Single-precision fields as the instrument's own numbers.

// The value of the shortest decimal that reads back to `f` (3.6f gives 3.6,
// not 3.5999999046325684), so that a single-precision field is stored and
// shown as the number the instrument sent. Non-finite values stay as they are.
double SingleAsDecimal(float f);
