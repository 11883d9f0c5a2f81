// The hidden values the easter eggs compare against. The two code fields store their code
// scrambled (ModPacker::EncryptJson) and written as the decimal values of its character codes, so
// the plain words never appear in the build; ScrambledDigits turns a typed text into that form.
#pragma once

#include <string>
#include <string_view>

namespace kb::eggs {

inline constexpr std::string_view kCakeCode = "656721014697092982691919231122111101";
inline constexpr std::string_view kLabCode = "211014697786984277984281369761336733";
inline constexpr std::string_view kKeypadCode = "2718";
// Morse patterns: "p" a short press, "l" a long one.
inline constexpr std::string_view kMorseSos = "ppplllppp";
inline constexpr std::string_view kMorseMain = "lplppppplllllplpppllpllpllp";  // 27 symbols
inline constexpr std::string_view kMorseSecond = "llpplpplllpplpplllpppplp";   // 24 symbols

// The typed UTF-8 text scrambled, then each 16-bit code in decimal, with no separators.
std::string ScrambledDigits(std::string_view typed);

// Sets the trigger "Start" on the first animator of the scene object "LevelLoader" or its
// children (the scene-change curtain). False when the scene has none.
bool TriggerLevelLoader();

}  // namespace kb::eggs
