// The state-registration check per state: the published worked examples of
// each state's rule are valid, and the same numbers with one digit changed,
// another length or another prefix are not.
#include <gtest/gtest.h>

#include "platform/sys/InscricaoEstadual.h"

namespace {

struct Caso {
  const char* uf;
  const char* inscricao;
};

const Caso kValidas[] = {
    {"AC", "01.004.823/001-12"}, {"AL", "240000048"},       {"AP", "030123459"},
    {"AM", "04.210.470-0"},      {"AM", "000000019"},       {"BA", "123456-63"},
    {"BA", "612345-57"},         {"BA", "1000003-06"},      {"CE", "06000001-5"},
    {"DF", "07.300.001.001-09"}, {"ES", "99999999-0"},      {"GO", "10.987.654-7"},
    {"GO", "11.094.402-0"},      {"GO", "11.094.402-1"},    {"MA", "12000038-5"},
    {"MT", "0013000001-9"},      {"MT", "130000019"},       {"MS", "28312345-1"},
    {"MG", "062.307.904/0081"},  {"PA", "15-999999-5"},     {"PB", "06000001-5"},
    {"PR", "123.45678-50"},      {"PE", "0321418-40"},      {"PE", "18.1.001.0000004-9"},
    {"PI", "012345679"},         {"RJ", "99.999.99-3"},     {"RN", "20.040.040-1"},
    {"RN", "20.0.040.040-0"},    {"RS", "224/3658792"},     {"RO", "101.62521-3"},
    {"RO", "0000000062521-3"},   {"RR", "24006628-1"},      {"SC", "251.040.852"},
    {"SP", "110.042.490.114"},   {"SP", "P-01100424.3/002"}, {"SE", "27123456-3"},
    {"TO", "29.01.022783-6"},    {"sp", " 110042490114 "},
    // The rare branches of the states' published rules.
    // AP: up to 03017000 the sum starts at 5; from 03017001 it starts at 9.
    {"AP", "030170007"},         {"AP", "030170011"},
    // BA: test digit 6, 7 or 9 (the first digit, or the second of nine)
    // switches both digits to modulo 11; modulo 10 would give 97 and 43.
    {"BA", "912345-18"},         {"BA", "1734567-47"},
    // GO: remainder 1 gives 1 from 10103105 to 10119997 (both ends
    // included) and 0 outside that range.
    {"GO", "10.103.105-1"},      {"GO", "10.119.997-1"},    {"GO", "10.103.086-0"},
    {"GO", "10.120.003-0"},
};

const Caso kInvalidas[] = {
    {"AC", "0200482300112"},  // not the state's prefix
    {"AL", "250000048"},      {"AP", "040123459"},    {"MA", "13000038-5"},
    {"MS", "29312345-1"},     {"PA", "16-999999-5"},  {"RN", "21.040.040-1"},
    {"RR", "25006628-1"},     {"DF", "09.300.001.001-09"},
    {"TO", "29.04.022783-6"},  // the type digits admit 01, 02, 03 and 99 only
    {"SP", "11004249011"},     // one digit short
    {"MG", "06230790400811"},  // one digit long
    {"RJ", "9999999A"},        {"PR", ""},             {"SP", "P"},
    {"XX", "123456789"},       {"", "123456789"},
};

std::string TrocaUltimoDigito(std::string s) {
  for (auto it = s.rbegin(); it != s.rend(); ++it) {
    if (*it >= '0' && *it <= '9') {
      *it = static_cast<char>('0' + (*it - '0' + 1) % 10);
      break;
    }
  }
  return s;
}

}  // namespace

TEST(InscricaoEstadual, PublishedExamplesOfEveryStateAreValid) {
  for (const auto& c : kValidas)
    EXPECT_EQ(sys::ConsisteInscricaoEstadual(c.inscricao, c.uf), 0) << c.uf << " " << c.inscricao;
}

TEST(InscricaoEstadual, AWrongCheckDigitIsInvalidInEveryState) {
  for (const auto& c : kValidas) {
    if (std::string(c.inscricao).rfind("11.094.402", 0) == 0) continue;  // GO takes either digit there
    if (c.inscricao[0] == 'P') continue;  // a rural producer's digit is the ninth, checked below
    const std::string errada = TrocaUltimoDigito(c.inscricao);
    EXPECT_EQ(sys::ConsisteInscricaoEstadual(errada, c.uf), 1) << c.uf << " " << errada;
  }
  // BA checks two digits: a wrong first one alone is caught as well.
  EXPECT_EQ(sys::ConsisteInscricaoEstadual("123456-73", "BA"), 1);
  EXPECT_EQ(sys::ConsisteInscricaoEstadual("062.307.904/0091", "MG"), 1);
  EXPECT_EQ(sys::ConsisteInscricaoEstadual("P-01100424.4/002", "SP"), 1);
}

TEST(InscricaoEstadual, WrongLengthPrefixTypeOrStateIsInvalid) {
  for (const auto& c : kInvalidas)
    EXPECT_EQ(sys::ConsisteInscricaoEstadual(c.inscricao, c.uf), 1) << c.uf << " " << c.inscricao;
}

TEST(InscricaoEstadual, ExemptIsValidEverywhere) {
  for (const char* uf : {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                         "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"})
    EXPECT_EQ(sys::ConsisteInscricaoEstadual("ISENTO", uf), 0) << uf;
}
