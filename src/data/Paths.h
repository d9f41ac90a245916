#pragma once

namespace ordavin {

// The database file; the windows spell it in several letter cases, all naming this one file.
inline constexpr char DatabasePath[] = "C:\\orv\\orv.mdb";
// The help file, opened at its "CONTENTS" keyword.
inline constexpr char HelpFilePath[] = "C:\\orv\\orv.HLP";

// Table names as the program opens them; the engine matches them without regard to case.
inline constexpr char MainTable[] = "main";
inline constexpr char ConfigTable[] = "Config";

}  // namespace ordavin
