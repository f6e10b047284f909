// Malformed input ends in a clear error, never in a crash. This file is built
// twice: in the plain test binary and in the AddressSanitizer one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "xmlbinding/procCTe_v104.h"
#include "xmlbinding/procCTe_v200.h"
#include "xmlbinding/procNFe_v200.h"
#include "xmlbinding/procNFe_v310.h"
#include "xmlbinding/procNFe_v400.h"

#ifdef XMLBINDING_FUZZ_NO_MAIN
#define MalformedInput MalformedInputAsan
#endif

namespace {

using namespace xmlbinding;

const std::string kNs = "http://www.portalfiscal.inf.br/nfe";
const std::string kGood = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"" + kNs +
                          "\" versao=\"4.00\"><NFe><infNFe Id=\"NFe1\"><ide><nNF>7</nNF><xJust>Pre\xC3\xA7o</xJust>"
                          "</ide></infNFe></NFe></nfeProc>";

std::string ParseError(const std::string& text) {
  try {
    auto doc = LoadXMLData(text);
    procNFe_v400::GetnfeProc(doc);
  } catch (const EDOMParseError& e) {
    return e.Reason;
  } catch (const Exception& e) {
    return std::string("other: ") + e.what();
  }
  return "";
}

TEST(MalformedInput, GoodDocumentParses) {
  auto proc = procNFe_v400::GetnfeProc(LoadXMLData(kGood));
  EXPECT_EQ(proc->Get_NFe()->Get_InfNFe()->Get_Ide()->Get_XJust(), "Pre\xC3\xA7o");
}

TEST(MalformedInput, EveryTruncationFailsWithAParseError) {
  // Cutting anywhere inside the root leaves an unclosed element.
  size_t rootStart = kGood.find("<nfeProc");
  for (size_t cut = rootStart + 1; cut < kGood.size(); ++cut) {
    std::string reason = ParseError(kGood.substr(0, cut));
    EXPECT_FALSE(reason.empty()) << "cut at " << cut;
    EXPECT_EQ(reason.rfind("other:", 0), std::string::npos) << reason;
  }
}

TEST(MalformedInput, ParseErrorNamesLineAndText) {
  // The message shows the start of the failing line, at most 40 characters of it;
  // characters, not bytes, so that no multi-byte character is cut in half.
  const std::string longLine = "<c k=\"0123456789012345678901234567890123456789\"></b>";
  std::string accented = "<x>", accented40 = "<x>";
  for (int i = 0; i < 40; ++i) accented += "\xC3\xA7";  // ç
  for (int i = 0; i < 37; ++i) accented40 += "\xC3\xA7";
  accented += "</y>";
  struct Case {
    std::string text;
    long line;
    std::string srcText;
  } cases[] = {
      {"<a>\n<b>\n<c></b>\n</a>", 3, "<c></b>"},
      {"<a>\n<b>\n" + longLine + "\n</a>", 3, longLine.substr(0, 40)},
      {"<a>\n" + accented + "\n</a>", 2, accented40},
  };
  for (const auto& c : cases) {
    try {
      LoadXMLData(c.text);
      ADD_FAILURE() << c.text;
    } catch (const EDOMParseError& e) {
      EXPECT_EQ(e.Line, c.line) << c.text;
      EXPECT_EQ(e.SrcText, c.srcText) << c.text;
      EXPECT_NE(std::string(e.what()).find("\nLine: " + std::to_string(c.line) + "\n" + c.srcText),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(MalformedInput, WrongEncodingDeclarations) {
  struct Case {
    std::string text;
    std::string reasonStart;
  } cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><nfeProc xmlns=\"" + kNs + "\"/>", "Unsupported encoding \"UTF-16\""},
      {"<?xml version=\"1.0\" encoding=\"EBCDIC-XYZ\"?><nfeProc/>", "Unsupported encoding \"EBCDIC-XYZ\""},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc><x>Pre\xE7o</x></nfeProc>", "Invalid UTF-8 byte sequence"},
      {"<nfeProc><x>\xC3</x></nfeProc>", "Invalid UTF-8 byte sequence"},
      {"<nfeProc><x>\xED\xA0\x80</x></nfeProc>", "Invalid UTF-8 byte sequence"},  // a lone surrogate
      // Overlong forms, which UTF-8 (RFC 3629) forbids: NUL in two bytes, '/' in three.
      {"<nfeProc><x>\xC0\x80</x></nfeProc>", "Invalid UTF-8 byte sequence"},
      {"<nfeProc><x>\xE0\x80\xAF</x></nfeProc>", "Invalid UTF-8 byte sequence"},
      {"\xFF\xFE<\0n\0/\0>\0", "Unsupported encoding: UTF-16"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"", "Unterminated XML declaration"},
  };
  for (auto& c : cases) EXPECT_EQ(ParseError(c.text).rfind(c.reasonStart, 0), 0u) << ParseError(c.text);
}

TEST(MalformedInput, Latin1DeclarationIsConverted) {
  // "latin1" and "ISO_8859-1" are registered names of ISO-8859-1 (IANA character sets),
  // and XML compares encoding names without case.
  for (const char* name : {"ISO-8859-1", "latin1", "LATIN1", "iso_8859-1"}) {
    auto proc = procNFe_v400::GetnfeProc(LoadXMLData("<?xml version=\"1.0\" encoding=\"" + std::string(name) +
                                                     "\"?><nfeProc xmlns=\"" + kNs + "\" versao=\"Pre\xE7o\"/>"));
    EXPECT_EQ(proc->Get_Versao(), "Pre\xC3\xA7o") << name;
  }
}

TEST(MalformedInput, FiftyMegabytesOfNestingIsRefused) {
  const size_t bytes = 50u * 1024 * 1024;
  std::string open;
  open.reserve(bytes + 64);
  open = "<nfeProc xmlns=\"" + kNs + "\">";
  while (open.size() < bytes) open += "<a>";
  std::string reason = ParseError(open);
  EXPECT_EQ(reason, "Elements nested deeper than 256 levels");

  // Balanced, with attributes holding '>' and comments holding tags.
  std::string balanced = "<r>";
  for (int i = 0; i < 300; ++i) balanced += "<a k=\"x>y\"><!-- <b> -->";
  for (int i = 0; i < 300; ++i) balanced += "</a>";
  balanced += "</r>";
  EXPECT_EQ(ParseError(balanced), "Elements nested deeper than 256 levels");
}

TEST(MalformedInput, NestingAtTheLimitStillParses) {
  // The guard counts elements left open; a self-closing element opens nothing.
  auto nested = [](int levels, const std::string& innermost) {
    std::string t;
    for (int i = 0; i < levels; ++i) t += "<a>";
    t += innermost;
    for (int i = 0; i < levels; ++i) t += "</a>";
    return t;
  };
  std::string siblings = "<a>";
  for (int i = 0; i < kMaxXMLDepth + 44; ++i) siblings += "<b k=\"/\"/>";
  siblings += "</a>";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"nested to the limit", nested(kMaxXMLDepth, "")},
      {"more self-closing siblings than the limit", siblings},
      {"self-closing element inside the innermost level", nested(kMaxXMLDepth, "<b/>")},
  };
  for (const auto& c : cases) {
    IXMLDocumentPtr doc;
    EXPECT_NO_THROW(doc = LoadXMLData(c.text)) << c.what;
    if (doc) {
      EXPECT_EQ(doc->Get_DocumentElement()->Get_NodeName(), "a") << c.what;
    }
  }
  EXPECT_EQ(ParseError(nested(kMaxXMLDepth + 1, "")), "Elements nested deeper than 256 levels");
}

TEST(MalformedInput, GarbageAndBinaryInput) {
  for (std::string text : {std::string("not xml at all"), std::string("<"), std::string("<<<>>>"),
                           std::string("\0\0\0\0", 4), std::string("<a><b></a></b>"), std::string("<a/><b/>"),
                           std::string("<a></a>trailing text")}) {
    EXPECT_FALSE(ParseError(text).empty()) << text;
  }
}

TEST(MalformedInput, NodesHeldAcrossAReloadOrADeleteReadEmpty) {
  auto doc = LoadXMLData(kGood);
  auto proc = procNFe_v400::GetnfeProc(doc);
  auto ide = proc->Get_NFe()->Get_InfNFe()->Get_Ide();
  auto det = proc->Get_NFe()->Get_InfNFe()->Get_Det();
  det->Add()->Set_NItem("1");
  auto item = det->Get_Item(0);
  auto prod = item->Get_Prod();
  det->Delete(0);
  EXPECT_EQ(item->Get_NItem(), "");
  EXPECT_EQ(prod->Get_CProd(), "");
  doc->LoadFromXML("<nfeProc xmlns=\"" + kNs + "\"/>");
  EXPECT_EQ(ide->Get_NNF(), "");
  EXPECT_EQ(ide->Get_NFref()->Get_Count(), 0);
  EXPECT_EQ(proc->Get_Versao(), "");
  EXPECT_THROW(proc->Set_Versao("4.00"), EXMLDocError);
  EXPECT_EQ(procNFe_v400::GetnfeProc(doc)->Get_NFe()->Get_InfNFe()->Get_Ide()->Get_NNF(), "");
}

// Every reader, by each way a caller hands it a file's text: loaded into a
// document, put into a new document that the binding parses, or read from disk.
struct Reader {
  const char* name;
  void (*get)(const IXMLDocumentPtr&);
  void (*load)(const std::string& fileName);
};
const Reader kReaders[] = {
    {"NF-e 4.00", [](const IXMLDocumentPtr& d) { procNFe_v400::GetnfeProc(d); },
     [](const std::string& f) { procNFe_v400::LoadnfeProc(f); }},
    {"NF-e 3.10", [](const IXMLDocumentPtr& d) { procNFe_v310::GetnfeProc(d); },
     [](const std::string& f) { procNFe_v310::GetnfeProc(LoadXMLDocument(f)); }},
    {"NF-e 2.00", [](const IXMLDocumentPtr& d) { procNFe_v200::GetnfeProc(d); },
     [](const std::string& f) { procNFe_v200::GetnfeProc(LoadXMLDocument(f)); }},
    {"CT-e 1.04", [](const IXMLDocumentPtr& d) { procCTe_v104::GetcteProc(d); },
     [](const std::string& f) { procCTe_v104::LoadcteProc(f); }},
    {"CT-e 2.00", [](const IXMLDocumentPtr& d) { procCTe_v200::GetcteProc(d); },
     [](const std::string& f) { procCTe_v200::LoadcteProc(f); }},
};

// The reason of the refusal; "other: ..." for another error, "" when it binds.
template <class F>
std::string Refusal(F&& step) {
  try {
    step();
  } catch (const EDOMParseError& e) {
    return e.Reason;
  } catch (const Exception& e) {
    return std::string("other: ") + e.what();
  }
  return "";
}

TEST(MalformedInput, TextWithoutAnElementIsNoDocumentForAnyReader) {
  struct Case {
    std::string what, text, reason;
  } cases[] = {
      {"zero bytes", "", "Not an XML document: the text is empty"},
      {"white space", " \r\n\t \n", "Not an XML document: the text holds only white space"},
      {"byte order mark", "\xEF\xBB\xBF", "Not an XML document: the text holds only a byte order mark"},
      {"byte order mark and white space", "\xEF\xBB\xBF\r\n", "Not an XML document: the text holds only white space"},
      {"declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", "Not an XML document: the text holds no element"},
      {"comment", "<!-- nfeProc -->", "Not an XML document: the text holds no element"},
  };
  const auto file = std::filesystem::temp_directory_path() /
                    ("talvo-xmlbinding-empty-" + std::to_string(::getpid()) + ".xml");
  for (const auto& r : kReaders) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(r.name) + ", " + c.what);
      EXPECT_EQ(Refusal([&] { r.get(LoadXMLData(c.text)); }), c.reason);
      // Handed over unparsed: refused on binding, and again on a second try,
      // with no root added to the document.
      auto doc = NewXMLDocument();
      doc->Set_XML(c.text);
      EXPECT_EQ(Refusal([&] { r.get(doc); }), c.reason);
      EXPECT_EQ(Refusal([&] { r.get(doc); }), c.reason);
      EXPECT_EQ(doc->Get_XML(), c.text);
      {
        std::ofstream(file, std::ios::binary) << c.text;
      }
      EXPECT_EQ(Refusal([&] { r.load(file.string()); }), c.reason);
    }
  }
  std::filesystem::remove(file);
}

TEST(MalformedInput, RefusedTextLeavesNoEmptyDocumentBehind) {
  // A caller that catches the refusal and binds the same document again is
  // refused again, whatever the text was.
  for (std::string text : {std::string(""), std::string("  \n"), std::string("<nfeProc")}) {
    auto doc = NewXMLDocument();
    EXPECT_THROW(doc->LoadFromXML(text), EDOMParseError) << text;
    EXPECT_THROW(procNFe_v400::GetnfeProc(doc), EDOMParseError) << text;
    EXPECT_THROW(doc->Get_DocumentElement(), EDOMParseError) << text;
  }
  // Text loaded afterwards binds as usual.
  auto doc = NewXMLDocument();
  EXPECT_THROW(doc->LoadFromXML(""), EDOMParseError);
  doc->LoadFromXML(kGood);
  EXPECT_EQ(procNFe_v400::GetnfeProc(doc)->Get_NFe()->Get_InfNFe()->Get_Ide()->Get_NNF(), "7");
}

TEST(MalformedInput, MissingFileIsAnError) {
  EXPECT_THROW(LoadXMLDocument("/nonexistent/procNFe.xml"), EDOMParseError);
}

}  // namespace

// An NF-e or CT-e never has a DOCTYPE, and the readers of the system would read its entities
// differently: every reader refuses one, whatever it declares.
TEST(MalformedInput, ADocumentWithADoctypeIsRefusedByEveryReader) {
  const std::string corpo = "<nfeProc xmlns=\"" + kNs + "\" versao=\"4.00\"><NFe><infNFe Id=\"NFe1\"><emit>"
                            "<xNome>A&e;B</xNome></emit></infNFe></NFe></nfeProc>";
  const std::string casos[] = {
      "<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY e \"INJ\">]>" + corpo,
      "<!DOCTYPE nfeProc SYSTEM \"file:///etc/passwd\">" + kGood.substr(kGood.find("<nfeProc")),
      "<!DOCTYPE nfeProc>" + kGood.substr(kGood.find("<nfeProc")),
  };
  const std::string motivo = "XML recusado: traz uma declaração DOCTYPE, que uma NF-e ou um CT-e não tem";
  for (const auto& r : kReaders)
    for (const std::string& texto : casos) {
      SCOPED_TRACE(std::string(r.name) + ": " + texto.substr(0, 60));
      EXPECT_EQ(Refusal([&] { r.get(LoadXMLData(texto)); }), motivo);
    }
}
