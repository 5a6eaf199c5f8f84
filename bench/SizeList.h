/*
 * Splits text at commas into integers, each field read by atoi, so an empty or non-numeric field
 * becomes 0.
 */
#pragma once
// "1000,10000,100000" -> {1000, 10000, 100000}: the sizes a bench is asked to run at.
#include <cstdlib>
#include <string>
#include <vector>

inline std::vector<int> parseSizeList(const std::string& text) {
  std::vector<int> values;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t comma = text.find(',', pos);
    if (comma == std::string::npos) comma = text.size();
    values.push_back(std::atoi(text.substr(pos, comma - pos).c_str()));
    // A trailing comma adds no field: pos then reaches the text's size and the loop ends.
    pos = comma + 1;
  }
  return values;
}
