/*
 * Command-line texts the frame and the commands print or prompt with; each %i in the formats takes
 * an int, as Report passes its counts.
 */
#pragma once
// The command-line texts of the command frame.
inline constexpr const wchar_t* kNoFileLoaded = L"Error: no file loaded.\n";
inline constexpr const wchar_t* kNoObjectsSelected = L"Error: no objects selected.\n";
inline constexpr const wchar_t* kSelectedFormat = L"Selected: %i";
inline constexpr const wchar_t* kCompletedFormat = L"Completed: %i\n";
inline constexpr const wchar_t* kCompletedOfFormat = L"Completed: %i/%i\n";
inline constexpr const wchar_t* kCompleted = L"Completed\n";
inline constexpr const wchar_t* kObjectPrompt = L"Object: ";
