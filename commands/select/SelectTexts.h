/*
 * Wide-string texts for the command line: the two errors end in a newline, while each of the four
 * prompts ends in a colon and a space and carries one %i for its 0/1 default.
 */
#pragma once
// The command-line texts of the selecting, checking, classifying and removing commands.
inline constexpr const wchar_t* kObjectNotFound = L"Error: object not found.\n";
inline constexpr const wchar_t* kDependenciesNotLoaded =
    L"Error: unable to load object dependencies.\n";
inline constexpr const wchar_t* kUsePropertiesPrompt = L"Use properties? [0/1]<%i>: ";
inline constexpr const wchar_t* kUseObjectsPrompt = L"Use objects? [0/1]<%i>: ";
inline constexpr const wchar_t* kMatchPrompt = L"Match [0/1]<%i>: ";
inline constexpr const wchar_t* kCheckNonRequiredPrompt = L"Check non-required fields [0/1]<%i>: ";
