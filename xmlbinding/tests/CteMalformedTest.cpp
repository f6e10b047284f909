// Malformed CT-e input ends in a clear error, never in a crash. Built twice:
// in the plain test binary and in the CT-e AddressSanitizer one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "xmlbinding/procCTe_v104.h"
#include "xmlbinding/procCTe_v200.h"
#include "xmlbinding/tests/TestText.h"

#ifdef XMLBINDING_FUZZ_NO_MAIN
#define CteMalformedInput CteMalformedInputAsan
#endif

namespace {

using namespace xmlbinding_tests;

using namespace xmlbinding;

const std::string kNs = "http://www.portalfiscal.inf.br/cte";

// The reason of the parse error, "other: ..." for any other error, "" when it binds.
std::string BindError(const std::string& text) {
  try {
    auto doc = NewXMLDocument();
    doc->Set_XML(text);  // parsed by the binding, as the callers hand it over
    procCTe_v200::GetcteProc(doc);
  } catch (const EDOMParseError& e) {
    return e.Reason;
  } catch (const Exception& e) {
    return std::string("other: ") + e.what();
  }
  return "";
}

TEST(CteMalformedInput, EveryTruncationOfACteFailsWithAParseError) {
  const std::string text = Fixture("procCTe_v300.xml");
  ASSERT_EQ(BindError(text), "");
  size_t rootStart = text.find("<cteProc");
  for (size_t cut = rootStart + 1; cut < text.size() - 1; cut += 7) {
    std::string reason = BindError(text.substr(0, cut));
    EXPECT_FALSE(reason.empty()) << "cut at " << cut;
    EXPECT_EQ(reason.rfind("other:", 0), std::string::npos) << reason;
  }
}

TEST(CteMalformedInput, ParseErrorsAndWrongRootsOfBothReaders) {
  struct Case {
    std::string text;
    std::string start;  // of the reason, or of "other: " and the message
  } cases[] = {
      {"<cteProc xmlns=\"" + kNs + "\"><CTe></cteProc>", "Start-end tags mismatch"},
      {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><cteProc xmlns=\"" + kNs + "\"/>", "Unsupported encoding"},
      {"<cteProc xmlns=\"" + kNs + "\"><CTe>Pre\xE7o</CTe></cteProc>", "Invalid UTF-8 byte sequence"},
      {"<cteProc xmlns=\"" + kNs + "\"/><cteProc xmlns=\"" + kNs + "\"/>", "Only one top level element"},
      {"<CTe xmlns=\"" + kNs + "\"/>", "other: Interface not supported"},
      {"<cteProc/>", "other: Interface not supported"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(BindError(c.text).rfind(c.start, 0), 0u) << c.text << " -> " << BindError(c.text);
    try {
      procCTe_v104::GetcteProc(LoadXMLData(c.text));
      ADD_FAILURE() << c.text;
    } catch (const Exception&) {
    }
  }
  std::string deep = "<cteProc xmlns=\"" + kNs + "\">";
  for (int i = 0; i < 300; ++i) deep += "<CTe>";
  EXPECT_EQ(BindError(deep), "Elements nested deeper than 256 levels");
}

// Content of the wrong shape fails on the read that meets it, with the
// runtime's message; what was read or created before stays.
TEST(CteMalformedInput, ContentOfTheWrongShape) {
  auto proc = procCTe_v104::GetcteProc(LoadXMLData(
      "<cteProc xmlns=\"" + kNs + "\"><CTe><infCte><ide><nCT><b>1</b></nCT><cCT>1<!--x--></cCT>"
      "<toma03>text</toma03></ide></infCte></CTe></cteProc>"));
  auto ide = proc->Get_CTe()->Get_InfCte()->Get_Ide();
  for (auto read : {+[](const procCTe_v104::IXMLIdePtr& i) { return i->Get_NCT(); },
                    +[](const procCTe_v104::IXMLIdePtr& i) { return i->Get_CCT(); }}) {
    try {
      read(ide);
      ADD_FAILURE();
    } catch (const EXMLDocError& e) {
      EXPECT_NE(std::string(e.what()).find("does not contain a single text node"), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(ide->Set_NCT("2"), EXMLDocError);
  // A group element holding text: its members are still appended and read.
  auto toma03 = ide->Get_Toma03();
  EXPECT_EQ(toma03->Get_Toma(), "");
  EXPECT_THROW(toma03->Get_Text(), EXMLDocError);
  EXPECT_EQ(ide->Get_CUF(), "");
}

}  // namespace
