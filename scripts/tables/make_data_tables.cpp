// Writes the region and generated-name tables under assets/Data/ from ICU's
// English region names and a fixed syllable generator, so the tables can be
// made again on any machine with the same ICU data. Run through
// make-data-tables.sh.
//
//   country_names            every inhabited ISO 3166 region, by English name
//   country_names_high       the higher-income regions among them
//   english_names_generated  made-up names, one a line with its draw number

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Regions without a settled population: no player comes from them.
const std::set<std::string> kUninhabited = {"AQ", "BV", "GS", "HM", "TF", "UM", "IO"};

// High-income economies by the World Bank's classification (regions that
// ISO 3166 lists on their own).
const std::set<std::string> kHighIncome = {
    "AD", "AE", "AG", "AT", "AU", "AW", "BE", "BH", "BM", "BN", "BS", "CA", "CH", "CL", "CW",
    "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FO", "FR", "GB", "GI", "GL", "GR", "GU", "HK",
    "HR", "HU", "IE", "IL", "IM", "IS", "IT", "JP", "KN", "KR", "KW", "KY", "LI", "LT", "LU",
    "LV", "MC", "MO", "MT", "NC", "NL", "NO", "NZ", "OM", "PA", "PF", "PL", "PR", "PT", "QA",
    "RO", "SA", "SE", "SG", "SI", "SK", "SM", "SX", "TC", "TT", "TW", "US", "UY", "VG", "VI"};

struct Region {
  std::string code;
  icu::UnicodeString name;
};

std::string Utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// No final line break: the game reads a final break as one more, empty row.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out << '\n';
    out << lines[i];
  }
  out.close();
  if (!out) std::cerr << "could not write " << path << "\n";
  return static_cast<bool>(out);
}

// A small fixed generator (xorshift32), so every run writes the same names.
std::uint32_t Next(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

std::vector<std::string> GeneratedNames(std::size_t count) {
  const std::vector<std::string> starts = {"B", "D", "F",  "G",  "K",  "L",  "M",  "N",  "P", "R", "S", "T",
                                           "V", "Z", "Br", "Dr", "Kr", "Tr", "Sh", "Ch", "J", "H", "Y", "Qu"};
  const std::vector<std::string> vowels = {"a", "e", "i", "o", "u", "a", "e", "o", "ai", "y"};
  const std::vector<std::string> middles = {"l", "n", "r",  "s",  "v",  "z",  "m",
                                            "x", "k", "th", "nd", "rk", "ss", "lt"};
  const std::vector<std::string> ends = {"", "", "n", "r", "s", "x", "k", "l", "m", "th"};
  std::uint32_t state = 0x5EAF0057u;
  std::set<std::string> seen;
  std::vector<std::string> names;
  while (names.size() < count) {
    std::string name = starts[Next(state) % starts.size()] + vowels[Next(state) % vowels.size()];
    if (Next(state) % 3 != 0)
      name += middles[Next(state) % middles.size()] + vowels[Next(state) % vowels.size()];
    name += ends[Next(state) % ends.size()];
    if (name.size() < 3 || name.size() > 8 || !seen.insert(name).second) continue;
    names.push_back(name);
  }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "assets/Data";
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getEnglish(), status));
  if (U_FAILURE(status)) {
    std::cerr << "no English collator: " << u_errorName(status) << "\n";
    return 1;
  }

  std::vector<Region> regions;
  for (const char* const* code = icu::Locale::getISOCountries(); *code != nullptr; ++code) {
    if (kUninhabited.count(*code) != 0) continue;
    icu::UnicodeString name;
    icu::Locale("", *code).getDisplayCountry(icu::Locale::getEnglish(), name);
    regions.push_back({*code, name});
  }
  std::sort(regions.begin(), regions.end(), [&](const Region& a, const Region& b) {
    UErrorCode compareStatus = U_ZERO_ERROR;
    return collator->compare(a.name, b.name, compareStatus) == UCOL_LESS;
  });

  std::vector<std::string> all;
  std::vector<std::string> high;
  for (const Region& region : regions) {
    all.push_back(Utf8(region.name));
    if (kHighIncome.count(region.code) != 0) high.push_back(Utf8(region.name));
  }
  std::vector<std::string> generated;
  const std::vector<std::string> names = GeneratedNames(300);
  for (std::size_t i = 0; i < names.size(); ++i) generated.push_back(names[i] + "\t" + std::to_string(i + 1));

  const bool ok = WriteLines(folder + "/country_names.txt", all) &&
                  WriteLines(folder + "/country_names_high.txt", high) &&
                  WriteLines(folder + "/english_names_generated.txt", generated);
  std::printf("%zu regions, %zu higher-income, %zu generated names\n", all.size(), high.size(),
              generated.size());
  return ok ? 0 : 1;
}
