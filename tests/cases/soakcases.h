#pragma once
// How every back end's soak takes its census: once after the first two
// commands (which make what is made once), then again every this many. A
// leak of one object per command must show at the first of these samples,
// so the tests that inject one run no longer than that. A census costs a
// few hundredths of a second under Wine, a hundred commands some seconds.

namespace cases {

inline constexpr int kSoakSampleEvery = 100;

} // namespace cases
