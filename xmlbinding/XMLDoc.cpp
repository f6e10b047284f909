/*
 * Wraps a pugixml tree in node objects whose class follows registrations made per tag and
 * namespace. Text passes the checks of ParseXMLText before DocState takes the tree; DocState also
 * owns the node objects and the maps from pugixml's internal pointers to them. Nodes look up, wrap
 * or create children on demand, and adding or removing children raises the document's version,
 * which lists and collections compare before they use cached children. Node pointers handed out
 * share ownership of the document. XSL transformations leave this model: they go as text to
 * libxml2 and libxslt and come back as text.
 */
#include "xmlbinding/XMLDoc.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <mutex>
#include <strings.h>
#include <unordered_set>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

namespace xmlbinding {

// ---- errors --------------------------------------------------------------

EListError::EListError(long long index)
    : Exception("List index out of bounds (" + std::to_string(index) + ")") {}

// The three parts form a message of several lines and are also kept apart as fields, so a caller
// can reuse the bare reason, as TransformNode does when it reports a result that does not parse.
EDOMParseError::EDOMParseError(const std::string& reason, long line, const std::string& srcText)
    : Exception(reason + "\nLine: " + std::to_string(line) + "\n" + srcText),
      Reason(reason), Line(line), SrcText(srcText) {}

namespace {

// Marked noreturn because callers such as ChildText and AttrText end with this call where a return
// value would otherwise be needed.
[[noreturn]] void NodeNotFound(std::string_view name) {
  throw EXMLDocError("Node \"" + std::string(name) + "\" not found");
}
[[noreturn]] void NotSingleText(pugi::xml_node el) {
  throw EXMLDocError("Element \"" + std::string(el.name()) + "\" does not contain a single text node");
}

// The view points into the given name, so it lives no longer than that buffer; Get_Prefix copies
// it while its temporary string still exists. "ds:Signature" gives "ds", "Signature" gives an
// empty view.
std::string_view PrefixOf(const char* name) {
  const char* c = std::strchr(name, ':');
  return c ? std::string_view(name, static_cast<size_t>(c - name)) : std::string_view();
}
// Returns a pointer into the argument, never a copy. A caller that passes a temporary string has
// to copy the result within the same expression, as FindAttrNS does.
const char* LocalOf(const char* name) {
  const char* c = std::strchr(name, ':');
  return c ? c + 1 : name;
}
// Qualified or local name equals the tag. Documents without any prefix skip
// the search for a colon.
bool NameMatches(const char* name, std::string_view tag, bool prefixed = true) {
  // For the name "x:det" and the tag "det" this loop stops at 0, the colon is found at index 1,
  // and the rest, "det", is compared with the tag. For the name "detail" it stops at 3 without
  // reaching the name's end, and with no colon the answer is false.
  size_t i = 0, n = tag.size();
  while (i < n && name[i] == tag[i]) ++i;
  if (i == n && name[i] == '\0') return true;
  if (!prefixed) return false;
  // The search starts where the comparison stopped: a colon before that point was matched by a
  // colon in the tag itself. The tag "a:c" therefore does not match the name "a:b", and a tag
  // given with a prefix asks for that prefix.
  const char* colon = std::strchr(name + i, ':');
  if (!colon) return false;
  const char* local = colon + 1;
  // The tag is a view that need not end in a zero byte, so its length bounds the comparison. Once
  // n characters agree, local[n] tells a full match from a longer name, such as "detail" for
  // "det".
  return std::strncmp(local, tag.data(), n) == 0 && local[n] == '\0';
}
// Many URIs here come from DocState::Intern, so equal ones often share a pointer and the string
// comparison is skipped. Two URIs that differ only in letter case count as the same namespace.
bool NsEqual(const char* a, const char* b) { return a == b || strcasecmp(a, b) == 0; }
// The test is deliberately broad: an attribute whose name merely starts with "xmlns" also counts.
// Such a hit costs ChildNs a full walk through ElementNs but cannot change its answer.
bool HasNsDecl(pugi::xml_node el) {
  for (auto a = el.first_attribute(); a; a = a.next_attribute())
    if (std::strncmp(a.name(), "xmlns", 5) == 0) return true;
  return false;
}

// The namespace URI of an element: the declaration of its prefix (or the
// default one) on itself or the nearest ancestor. pugixml does not resolve
// namespaces, so this is ours.
const char* ElementNs(pugi::xml_node el) {
  std::string_view prefix = PrefixOf(el.name());
  // The prefix "xml" is bound by the XML standard and needs no declaration, so the walk below
  // would usually find none for it.
  if (prefix == "xml") return "http://www.w3.org/XML/1998/namespace";
  std::string attr = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
  // The nearest declaration wins, so the walk stops at the first hit. A hit with an empty value,
  // xmlns="", returns the empty string and thereby hides a default namespace declared further out.
  for (auto n = el; n && n.type() == pugi::node_element; n = n.parent()) {
    if (auto a = n.attribute(attr.c_str())) return a.value();
  }
  // An undeclared prefix and a missing default namespace both read as the empty string here.
  // PrefixUri returns null instead where the difference matters.
  return "";
}

// Namespace of a child of a wrapped element, without walking up when the
// child neither declares one nor changes prefix.
const char* ChildNs(pugi::xml_node child, pugi::xml_node parent, const char* parentNs, bool prefixed = true) {
  // A child that declares nothing and has its parent's prefix resolves to the same declaration as
  // the parent, so parentNs is the answer. This holds only if parentNs really is the resolved
  // namespace of that parent; callers pass the ns_ of the node object that wraps it.
  if (!child.first_attribute() || !HasNsDecl(child)) {
    if (!prefixed) return parentNs;
    const char* a = child.name();
    const char* b = parent.name();
    const char* ca = std::strchr(a, ':');
    const char* cb = std::strchr(b, ':');
    if (!ca && !cb) return parentNs;
    // The prefixes are compared by length first and then by characters: "ds:A" and "ds:B" both
    // have their colon at 2 and agree in "ds". With "d:A" and "ds:B" the lengths 1 and 2 differ,
    // and the full walk decides.
    if (ca && cb && ca - a == cb - b && std::strncmp(a, b, static_cast<size_t>(ca - a)) == 0) return parentNs;
  }
  return ElementNs(child);
}

bool IsTextNode(pugi::xml_node n) {
  return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

// Text of an element under the single-text-node rule. An element without
// children reads empty (and, where reads may change the document, receives
// an empty text node as the original runtime does).
std::string ElementText(pugi::xml_node el, bool mayChange, std::uint64_t& version) {
  // An element with one text or CDATA child gives that child's value. Any other content, such as a
  // nested element or a text followed by a comment, ends in NotSingleText rather than in a partial
  // value.
  auto c = el.first_child();
  if (!c) {
    if (mayChange) {
      el.append_child(pugi::node_pcdata);
      // The added text node makes cached child lists outdated, so the version has to rise although
      // the caller only read a value.
      ++version;
    }
    return std::string();
  }
  if (!c.next_sibling() && IsTextNode(c)) return c.value();
  NotSingleText(el);
}

// Follows the same rule as ElementText, so an element that holds child elements is refused instead
// of losing them. An existing CDATA section keeps its type and only its value changes.
void SetElementText(pugi::xml_node el, const std::string& v, std::uint64_t& version) {
  auto c = el.first_child();
  if (!c) {
    el.append_child(pugi::node_pcdata).set_value(v.c_str());
    ++version;
    return;
  }
  if (!c.next_sibling() && IsTextNode(c)) {
    // The list of children stays the same here, so the version is not raised and cached lists
    // remain valid.
    c.set_value(v.c_str());
    return;
  }
  NotSingleText(el);
}

// Takes the first match in document order. Because NameMatches also accepts a local name, asking
// for "Id" finds an attribute written "wsu:Id" when that one comes first.
pugi::xml_attribute FindAttr(pugi::xml_node el, std::string_view name, bool prefixed = true) {
  for (auto a = el.first_attribute(); a; a = a.next_attribute())
    if (NameMatches(a.name(), name, prefixed)) return a;
  return {};
}

// Counts the line breaks before the offset and remembers where the last line began. For "ab\ncd"
// and offset 4 the line is 2, start is 3 and the reported text is "cd". An offset past the end is
// moved to the end.
long LineOf(std::string_view text, size_t offset, std::string* lineText) {
  offset = std::min(offset, text.size());
  long line = 1;
  size_t start = 0;
  for (size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++line;
      start = i + 1;
    }
  size_t end = text.find('\n', start);
  if (end == std::string_view::npos) end = text.size();
  // 40 characters, not bytes: a cut inside a multi-byte character would put a
  // broken byte into the message.
  size_t stop = start;
  for (int chars = 0; stop < end && chars < 40; ++chars) {
    // One step takes the first byte of a character and the loop after it takes its continuation
    // bytes, those of the form 10xxxxxx, so a two-byte letter counts as one of the 40.
    ++stop;
    while (stop < end && (static_cast<unsigned char>(text[stop]) & 0xC0) == 0x80) ++stop;
  }
  *lineText = std::string(text.substr(start, stop - start));
  return line;
}

// First byte offset of a malformed UTF-8 sequence, or npos.
size_t InvalidUtf8At(std::string_view s) {
  // Bytes are read as unsigned so that values from 0x80 up compare as positive numbers in the
  // range tests below.
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t n = s.size(), i = 0;
  while (i < n) {
    if (i + 8 <= n) {  // ASCII runs a word at a time
      std::uint64_t w;
      // The copy through memcpy reads eight bytes from any address without an alignment
      // requirement. The mask then tests the top bit of each byte: if none is set, all eight are
      // ASCII and are skipped together.
      std::memcpy(&w, p + i, 8);
      if ((w & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    unsigned c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    // The smallest code point that needs this sequence length. It exposes overlong forms: the
    // bytes C0 80 decode to 0, which is below 0x80 and is refused.
    unsigned min;
    if ((c & 0xE0) == 0xC0) len = 2, min = 0x80;
    else if ((c & 0xF0) == 0xE0) len = 3, min = 0x800;
    else if ((c & 0xF8) == 0xF0) len = 4, min = 0x10000;
    else return i;
    // A sequence cut off by the end of the text is reported at its first byte, before the loop
    // below could read past the end.
    if (i + len > n) return i;
    // Keeps the payload bits of the first byte. For C3 A9 the length is 2, the mask is 0xFF >> 3 =
    // 0x1F and cp starts as 3; the next byte adds 0x29, giving (3 << 6) | 0x29 = 0xE9.
    unsigned cp = c & (0xFF >> (len + 1));
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return i;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Besides overlong forms this refuses values above the Unicode range and the surrogates D800
    // to DFFF, which UTF-8 may not encode.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
    i += len;
  }
  return std::string_view::npos;
}

// Deepest element nesting, stopping as soon as it passes the limit: a guard
// against documents built to exhaust memory. Returns the offset where the
// limit was passed, or npos.
size_t NestingBeyond(std::string_view s, int limit, bool* prefixed) {
  // Scans tags without building a tree, so the limit applies before pugixml allocates nodes. With
  // a limit of 2, the text <a><b><c> passes depths 1 and 2 and returns 6, the offset of <c>. On
  // the way it sets *prefixed when a start tag has a colon outside quotes; it never clears it, so
  // the caller sets the starting value.
  int depth = 0;
  size_t i = 0, n = s.size();
  // An end mark that is missing moves the scan to the end of the text. Malformed markup is not
  // reported here but left to the parser that runs afterwards.
  auto skipTo = [&](std::string_view end) {
    size_t k = s.find(end, i);
    i = k == std::string_view::npos ? n : k + end.size();
  };
  while (i < n) {
    size_t lt = s.find('<', i);
    if (lt == std::string_view::npos) break;
    i = lt + 1;
    char next = i < n ? s[i] : '\0';
    // Comments, CDATA sections and processing instructions are skipped as a whole, since they may
    // contain "<" characters that open no element.
    if (next == '!') {
      if (s.compare(lt, 4, "<!--") == 0) skipTo("-->");
      else if (s.compare(lt, 9, "<![CDATA[") == 0) skipTo("]]>");
      else skipTo(">");
    } else if (next == '?') {
      skipTo("?>");
    } else if (next == '/') {
      --depth;
      size_t k = s.find('>', i);
      i = k == std::string_view::npos ? n : k + 1;
    } else {
      // A ">" inside a quoted attribute value does not end the tag, as in <a b="x>y">, so the scan
      // tracks which quote is open. A colon inside quotes, such as one in a namespace URI, says
      // nothing about prefixes and is passed over.
      char quote = 0;
      size_t k = i;
      for (; k < n; ++k) {
        char c = s[k];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        } else if (c == ':') {
          *prefixed = true;
        }
      }
      // A tag that closes itself opens no level. Because of the order in the test below, depth is
      // not even raised for it, so <x/> is accepted inside an element that already sits at the
      // limit.
      bool empty = k < n && k > i && s[k - 1] == '/';
      i = k < n ? k + 1 : n;
      if (!empty && ++depth > limit) return lt;
    }
  }
  return std::string_view::npos;
}

// Common start of the messages for input that is blank or has no element, so these cases read
// alike to the caller.
constexpr const char* kNotADocument = "Not an XML document: ";

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes from 0x80 up.
std::string Lower(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

}  // namespace

// The checks run from the bytes upward: byte order mark, declared encoding, UTF-8 validity,
// nesting, and then the parse and its document rules. A failure throws EDOMParseError and leaves
// dom empty, so a caller never sees part of a tree.
void ParseXMLText(pugi::xml_document& dom, std::string_view xml, bool* usesPrefixes) {
  dom.reset();
  bool prefixed = false;
  // Stays true until the parse has succeeded. True is the cautious answer: names are then searched
  // for a colon, which takes longer but misses no prefixed name.
  if (usesPrefixes) *usesPrefixes = true;
  // Offsets count from the start of xml, not of body. Positions found in body therefore get
  // xml.size() - body.size() added, which is 3 after a UTF-8 byte order mark was removed and 0
  // otherwise.
  auto fail = [&](const std::string& reason, size_t offset) {
    std::string lineText;
    long line = LineOf(xml, offset, &lineText);
    throw EDOMParseError(reason, line, lineText);
  };
  std::string_view body = xml;
  if (body.size() >= 2 && ((static_cast<unsigned char>(body[0]) == 0xFE && static_cast<unsigned char>(body[1]) == 0xFF) ||
                            (static_cast<unsigned char>(body[0]) == 0xFF && static_cast<unsigned char>(body[1]) == 0xFE)))
    fail("Unsupported encoding: UTF-16 byte order mark; the document must be UTF-8", 0);
  // The mark is cut off before the declaration is looked for, since the test for "<?xml" expects
  // it at the very start of body.
  if (body.size() >= 3 && body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);

  pugi::xml_encoding encoding = pugi::encoding_utf8;
  if (body.substr(0, 5) == "<?xml") {
    size_t end = body.find("?>");
    if (end == std::string_view::npos) fail("Unterminated XML declaration", 0);
    std::string_view decl = body.substr(0, end);
    size_t e = decl.find("encoding");
    if (e != std::string_view::npos) {
      size_t q = decl.find_first_of("\"'", e);
      // The closing quote must be the same character as the opening one. If no opening quote was
      // found, q2 takes over npos, so one test below covers both a missing and an unclosed value.
      size_t q2 = q == std::string_view::npos ? q : decl.find(decl[q], q + 1);
      if (q2 == std::string_view::npos) fail("Malformed encoding in the XML declaration", 0);
      std::string enc = Lower(decl.substr(q + 1, q2 - q - 1));
      if (enc == "iso-8859-1" || enc == "latin1" || enc == "iso_8859-1")
        encoding = pugi::encoding_latin1;
      else if (enc != "utf-8" && enc != "utf8")
        fail("Unsupported encoding \"" + std::string(decl.substr(q + 1, q2 - q - 1)) +
                 "\" in the XML declaration; the document must be UTF-8",
             0);
    }
  }
  // Latin-1 text is not checked because each byte value is a character there; pugixml converts it
  // to UTF-8 while loading, so the tree holds UTF-8 in both cases.
  if (encoding == pugi::encoding_utf8) {
    size_t bad = InvalidUtf8At(body);
    if (bad != std::string_view::npos)
      fail("Invalid UTF-8 byte sequence at offset " + std::to_string(bad + (xml.size() - body.size())),
           bad + (xml.size() - body.size()));
  }
  size_t deep = NestingBeyond(body, kMaxXMLDepth, &prefixed);
  if (deep != std::string_view::npos)
    fail("Elements nested deeper than " + std::to_string(kMaxXMLDepth) + " levels",
         deep + (xml.size() - body.size()));

  // Text without an element is no document. Reading it as an empty one would
  // hand the caller an invoice whose every value is empty.
  bool blank = std::all_of(body.begin(), body.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  if (blank) {
    if (xml.empty()) fail(std::string(kNotADocument) + "the text is empty", 0);
    if (body.empty()) fail(std::string(kNotADocument) + "the text holds only a byte order mark", 0);
    fail(std::string(kNotADocument) + "the text holds only white space", xml.size());
  }
  // parse_full makes pugixml keep the DOCTYPE node, which the loop below needs to see in order to
  // refuse it, along with comments, processing instructions and the declaration. parse_ws_pcdata
  // keeps text made only of white space, so the document's layout survives being written out
  // again.
  auto res = dom.load_buffer(body.data(), body.size(), pugi::parse_full | pugi::parse_ws_pcdata, encoding);
  if (!res) {
    // After an error pugixml leaves the nodes it had read so far, so they are cleared before the
    // error is raised.
    dom.reset();
    if (res.status == pugi::status_no_document_element)
      fail(std::string(kNotADocument) + "the text holds no element", xml.size());
    fail(res.description(), static_cast<size_t>(res.offset) + (xml.size() - body.size()));
  }
  // pugixml itself accepts several top-level elements, so they are counted here. The rest of the
  // class relies on the count being one: Get_DocumentElement takes the last element it meets.
  int roots = 0;
  for (auto c = dom.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_doctype) {
      // An NF-e or CT-e never has one, and its entities would be read differently by each reader.
      const size_t at = static_cast<size_t>(c.offset_debug() < 0 ? 0 : c.offset_debug());
      // The reset frees the nodes, c included, which is why its offset was read before this point.
      dom.reset();
      fail("XML recusado: traz uma declaração DOCTYPE, que uma NF-e ou um CT-e não tem", at + (xml.size() - body.size()));
    }
    if (c.type() == pugi::node_element) ++roots;
    if (c.type() == pugi::node_pcdata) {
      dom.reset();
      fail("Text is not allowed outside the document element", xml.size());
    }
  }
  if (roots != 1) {
    dom.reset();
    fail(roots ? std::string("Only one top level element is allowed in an XML document")
               : std::string(kNotADocument) + "the text holds no element",
         xml.size());
  }
  if (usesPrefixes) *usesPrefixes = prefixed;
}

// ---- document ------------------------------------------------------------

struct DocState : IXMLDocument, std::enable_shared_from_this<DocState> {
  pugi::xml_document dom;
  unsigned options = kDefaultDocOptions;
  bool active = false;
  // Text waiting to be parsed at the next activation, either handed to Set_XML or refused by
  // LoadFromXML.
  std::string pending;
  bool textGiven = false;  // Set_XML handed text (even empty) to the inactive document
  std::string fileName;
  // Tag and namespace of the last GetDocBinding call. They stay set across reloads, so the root of
  // a newly loaded document gets the bound class again when both match.
  std::string bindTag, bindNs;
  NodeFactory bindFactory = nullptr;
  // Owns the node objects until the document is destroyed; nothing is removed from it earlier. A
  // node whose element was deleted therefore remains a valid object, merely without an element.
  std::vector<std::unique_ptr<TXMLNode>> all;
  // One node object per tree node, found by pugixml's internal address. An entry has to go before
  // its tree node is freed, because pugixml may use the address again and a new element would then
  // get the old node object.
  std::unordered_map<pugi::xml_node_struct*, TXMLNode*> wrappers;
  std::unordered_map<pugi::xml_attribute_struct*, TXMLNode*> attrWrappers;
  // Rises when children are added or removed or when node objects are dropped. TXMLNodeList and
  // TXMLNodeCollection compare it with the value they last saw and rebuild their lists when it
  // differs.
  std::uint64_t version = 0;
  TXMLNode* docElement = nullptr;
  // The strings sit behind unique_ptr so that growth of the vector does not move them; nodes,
  // registrations and collections keep raw pointers to their characters.
  std::vector<std::unique_ptr<std::string>> nsPool;
  // Holds the copies made by CloneNode: outside the tree, alive with the document.
  pugi::xml_document copies;
  bool prefixed = true;  // some element or attribute name has a prefix
  bool copiesPrefixed = false;  // ... in the copies, which outlive a reload
  bool anyReadOnly = false;     // some node was made read-only; until then reads skip the check
  void NoteName(const char* name) {
    if (std::strchr(name, ':')) prefixed = true;
  }

  DocState() { wrappers.reserve(1024); }
  // Namespace URIs are few per document; nodes keep a pointer to one copy.
  const char* Intern(const char* ns) {
    // Returns the same pointer for the same spelling for as long as the document lives.
    // RefreshNamespace and FindChildElement depend on this when they compare namespace pointers
    // instead of text.
    if (!*ns) return "";
    for (auto& s : nsPool)
      if (s->c_str() == ns || *s == ns) return s->c_str();
    nsPool.push_back(std::make_unique<std::string>(ns));
    return nsPool.back()->c_str();
  }

  // Hands ownership to the document at once, before any tree node is attached. AfterConstruction
  // is left to the caller, which runs it once the namespace and parent are filled in, because an
  // override such as the collection's reads those fields.
  TXMLNode* Adopt(NodeFactory f) {
    TXMLNode* w = f ? f() : new TXMLNode();
    all.emplace_back(w);
    w->doc_ = this;
    w->factory_ = f;
    return w;
  }
  TXMLNode* Wrap(pugi::xml_node n, TXMLNode* parent, NodeFactory f, const char* ns) {
    // An existing node object is returned whatever factory is passed. To give an element another
    // class, its entry must first leave the map, as RegisterChildNode and DropWrappers arrange.
    auto it = wrappers.find(n.internal_object());
    if (it != wrappers.end()) return it->second;
    return WrapNew(n, parent, f, ns);
  }
  // For an element known to have no node object yet.
  TXMLNode* WrapNew(pugi::xml_node n, TXMLNode* parent, NodeFactory f, const char* ns) {
    TXMLNode* w = Adopt(f);
    w->node_ = n;
    w->ns_ = Intern(ns);
    w->parent_ = parent;
    // A child without a registered class takes over its parent's rule for absent elements, while
    // an object made by a factory keeps the policy it was created with.
    if (!f && parent) w->policy_ = parent->policy_;
    if (parent) w->copy_ = parent->copy_;
    wrappers.emplace(n.internal_object(), w);
    w->AfterConstruction();
    return w;
  }
  // Attribute nodes have no registered classes, so they are plain TXMLNode objects that take their
  // policy from the owning element. AfterConstruction is not called for them.
  TXMLNode* WrapAttr(pugi::xml_attribute a, TXMLNode* owner) {
    auto it = attrWrappers.find(a.internal_object());
    if (it != attrWrappers.end()) return it->second;
    TXMLNode* w = Adopt(nullptr);
    w->attr_ = a;
    w->parent_ = owner;
    w->policy_ = owner->policy_;
    w->copy_ = owner->copy_;
    attrWrappers.emplace(a.internal_object(), w);
    return w;
  }
  // Forget the wrappers of a subtree that leaves the document.
  void Unwrap(pugi::xml_node n) {
    // Has to run before the element is removed from the tree, since it reads names and internal
    // addresses from the nodes. Each element's object keeps the name in detachedTag_, so
    // Get_NodeName still answers afterwards.
    for (auto a = n.first_attribute(); a; a = a.next_attribute()) {
      auto it = attrWrappers.find(a.internal_object());
      if (it != attrWrappers.end()) {
        it->second->attr_ = pugi::xml_attribute();
        attrWrappers.erase(it);
      }
    }
    for (auto c = n.first_child(); c; c = c.next_sibling()) Unwrap(c);
    auto it = wrappers.find(n.internal_object());
    if (it != wrappers.end()) {
      it->second->detachedTag_ = n.name();
      it->second->node_ = {};
      wrappers.erase(it);
    }
  }
  // The tree is about to be freed: node objects a caller still holds turn
  // into empty groups instead of pointing into freed memory.
  void ForgetTree() {
    // Walks all node objects and not just the maps, because objects already dropped from the maps
    // by a new binding or registration may still point into the tree. Collections hold a tree node
    // of their own and are cleared along with their owner.
    for (auto& w : all) {
      if (w->copy_) continue;  // copies do not live in the tree
      if (w->node_) w->detachedTag_ = w->node_.name();
      w->node_ = pugi::xml_node();
      w->attr_ = pugi::xml_attribute();
      for (auto& l : w->collections_) l->node_ = pugi::xml_node();
    }
    DropWrappers();
  }
  // Clears the maps but leaves the existing node objects attached to the tree. Later lookups make
  // new objects, which lets a new binding choose new classes; raising the version makes cached
  // lists look up their items again.
  void DropWrappers() {
    wrappers.clear();
    attrWrappers.clear();
    docElement = nullptr;
    ++version;
  }

  bool Get_Active() override { return active; }
  void Set_Active(bool value) override {
    if (value == active) return;
    // Comes before ParseXMLText and dom.reset, both of which free the tree that node objects may
    // still point into.
    ForgetTree();
    if (value) {
      // Without text the document starts empty (the binding gives it its
      // root); text handed over must hold a document, even when empty.
      // A refused text stays pending, so activating again refuses it again.
      if (textGiven) {
        ParseXMLText(dom, pending, &prefixed);
      } else {
        dom.reset();
        prefixed = false;
      }
      prefixed = prefixed || copiesPrefixed;
      pending.clear();
      textGiven = false;
    } else {
      // The tree is dropped without being written back to pending. After activation pending is
      // empty, so Get_XML on the inactive document returns an empty text until new text is given.
      dom.reset();
    }
    // Set last, so a parse that throws above leaves the document inactive.
    active = value;
  }
  unsigned Get_Options() override { return options; }
  void Set_Options(unsigned o) override { options = o; }
  IXMLNodePtr Get_DocumentElement() override {
    // Reading the root of an inactive document activates it, so this getter can parse the pending
    // text and throw EDOMParseError.
    if (!active) Set_Active(true);
    pugi::xml_node el;
    for (auto c = dom.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element) el = c;
    if (!el) return nullptr;
    // The cached root is used only while it still wraps the element found in the tree; otherwise
    // it is wrapped again.
    if (!docElement || docElement->node_ != el) {
      NodeFactory f = nullptr;
      const char* ns = ElementNs(el);
      // The bound class is used when both the tag and the namespace match. A document of another
      // kind still opens, but its root is then a plain TXMLNode instead of an object of the bound
      // class.
      if (bindFactory && NameMatches(el.name(), bindTag) && NsEqual(ns, bindNs.c_str())) f = bindFactory;
      docElement = Wrap(el, nullptr, f, ns);
    }
    return IXMLNodePtr(shared_from_this(), static_cast<IXMLNode*>(docElement));
  }
  bool IsEmptyDoc() override {
    // An inactive document is judged by its text alone, without parsing it: text of blanks counts
    // as not empty here and is refused later, on activation.
    if (!active) return pending.empty();
    for (auto c = dom.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element) return false;
    return true;
  }
  void LoadFromFile(const std::string& name) override {
    std::ifstream in(name, std::ios::binary);
    if (!in) throw EDOMParseError("The system cannot locate the object specified: " + name, 0, "");
    std::ostringstream ss;
    ss << in.rdbuf();
    fileName = name;
    LoadFromXML(ss.str());
  }
  void LoadFromXML(std::string_view xml) override {
    // Node objects held by callers are detached even if the new text is then refused; a failed
    // load does not bring the previous tree back.
    ForgetTree();
    active = false;
    pending.clear();
    textGiven = false;
    try {
      ParseXMLText(dom, xml, &prefixed);
      prefixed = prefixed || copiesPrefixed;
    } catch (const EDOMParseError&) {
      // Left inactive with the refused text, so a later binding does not
      // take the document for an empty one.
      pending = std::string(xml);
      textGiven = true;
      throw;
    }
    active = true;
  }
  void Set_XML(std::string_view xml) override {
    // Only stores the text. Errors in it show up at the first activation, through Set_Active,
    // Get_DocumentElement or GetDocBinding.
    ForgetTree();
    dom.reset();
    active = false;
    pending = std::string(xml);
    textGiven = true;
  }
  UnicodeString Get_XML() override {
    if (!active) return pending;
    std::ostringstream ss;
    // Raw format adds no indentation of its own, and white space kept by the parse is written
    // back. The no_declaration flag stops pugixml from adding a declaration; one that was read
    // with the document is a node of the tree and is still written.
    dom.save(ss, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return ss.str();
  }
  void SaveToFile(const std::string& name) override {
    // A stream that failed to open stays in the failed state, so the single check after writing
    // reports that case too.
    std::ofstream out(name, std::ios::binary);
    out << Get_XML();
    if (!out) throw Exception("Cannot write " + name);
  }
  IXMLNodePtr GetDocBinding(const UnicodeString& tag, NodeFactory factory, const UnicodeString& ns) override {
    bindTag = tag;
    bindNs = ns;
    bindFactory = factory;
    // An active document keeps its tree and drops the node objects, so the root is wrapped again
    // with the new factory. An inactive one is activated, which parses pending text and may throw.
    if (active) DropWrappers();
    else Set_Active(true);
    if (IsEmptyDoc()) {
      NoteName(tag.c_str());
      // An empty document gets a root named after the tag, with ns as its default namespace.
      // Get_DocumentElement then finds both matching the binding just stored and creates the bound
      // class.
      auto root = dom.append_child(tag.c_str());
      if (!ns.empty()) root.append_attribute("xmlns").set_value(ns.c_str());
      ++version;
    }
    return Get_DocumentElement();
  }
};

IXMLDocumentPtr NewXMLDocument() {
  // The tree is empty, so the document becomes active without going through Set_Active, and
  // prefixed can start as false; NoteName raises it when a name with a colon is added.
  auto d = std::make_shared<DocState>();
  d->active = true;
  d->prefixed = false;
  return d;
}
IXMLDocumentPtr LoadXMLDocument(const std::string& fileName) {
  auto d = std::make_shared<DocState>();
  d->LoadFromFile(fileName);
  return d;
}
IXMLDocumentPtr LoadXMLData(std::string_view xml) {
  auto d = std::make_shared<DocState>();
  d->LoadFromXML(xml);
  return d;
}

// ---- node ------------------------------------------------------------------

TXMLNode::~TXMLNode() = default;

// shared_from_this requires the document to be held by a shared_ptr already, which is how the
// three functions above create it.
std::shared_ptr<DocState> TXMLNode::SharedState() const { return doc_->shared_from_this(); }

// Uses the shared_ptr form that counts references to the document but points to the node. Holding
// a node keeps the whole document alive, and releasing it never deletes the node by itself.
IXMLNodePtr TXMLNode::ShareNode(TXMLNode* n) const {
  if (!n) return nullptr;
  return IXMLNodePtr(SharedState(), static_cast<IXMLNode*>(n));
}

// The document option matters only for nodes with the DocumentOptions policy; under EmptyGroup a
// read never creates anything.
bool TXMLNode::AutoCreate() const {
  return policy_ == AbsentPolicy::DocumentOptions && (doc_->options & doNodeAutoCreate);
}

void TXMLNode::RegisterChildNode(std::string_view tag, NodeFactory factory, std::string_view ns) {
  // Without a namespace of its own the registration takes this node's ns_ pointer itself.
  // RefreshNamespace recognises such registrations by that pointer and moves them along when the
  // node's namespace changes.
  const char* resolved = ns.empty() ? ns_ : doc_->Intern(std::string(ns).c_str());
  bool replaced = false;
  for (auto& r : registrations_)
    if (r.tag == tag && NsEqual(r.ns, resolved)) {
      // Registering the same tag and namespace again replaces the factory. A second entry would
      // have no effect, since ClassFor returns the first match.
      r.factory = factory;
      replaced = true;
    }
  if (!replaced) {
    if (registrations_.empty()) registrations_.reserve(8);
    registrations_.push_back({std::string(tag), resolved, factory});
  }
  // The children are wrapped anew under the changed registrations.
  if (childrenWrapped_ && node_) {
    // Only the entries of direct children are removed. Their node objects stay alive for callers
    // that hold them, while the next lookup creates objects of the newly registered class.
    for (auto c = node_.first_child(); c; c = c.next_sibling()) doc_->wrappers.erase(c.internal_object());
    childrenWrapped_ = false;
    ++doc_->version;
  }
  // Placeholders for absent children were created under the earlier registrations, so they are
  // forgotten as well; the document still owns the objects.
  detachedChildren_.clear();
}

NodeFactory TXMLNode::ClassFor(pugi::xml_node child, const char* childNs) const {
  for (auto& r : registrations_)
    if (NameMatches(child.name(), r.tag, doc_->prefixed) && NsEqual(childNs, r.ns)) return r.factory;
  return nullptr;
}

// Used for a child that is not in the tree and so has no name or declaration to resolve. It
// compares the plain tag and assumes the child would be in this node's own namespace.
NodeFactory TXMLNode::ClassForTag(std::string_view tag) const {
  for (auto& r : registrations_)
    if (r.tag == tag && NsEqual(r.ns, ns_)) return r.factory;
  return nullptr;
}

// Returns the first match in document order, so for a repeated tag this is the first occurrence;
// later ones are reached through a collection or the child list.
pugi::xml_node TXMLNode::FindChildElement(std::string_view tag, const char* ns) const {
  if (!node_) return {};
  for (auto c = node_.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element || !NameMatches(c.name(), tag, doc_->prefixed)) continue;
    if (!*ns) return c;  // an element without namespace accepts children of any
    // Comparing pointers is enough to see that the node's own namespace is wanted, and then the
    // cheaper ChildNs can be used. Its shortcut needs ns_ to be the namespace of node_, which
    // holds here. Another namespace is resolved by the full walk.
    const char* cns = (ns == ns_) ? ChildNs(c, node_, ns_, doc_->prefixed) : ElementNs(c);
    if (NsEqual(cns, ns)) return c;
  }
  return {};
}

// The new element takes the prefix of this one, so under "ds:Signature" the tag "KeyInfo" becomes
// "ds:KeyInfo" and lands in the same namespace without a declaration. node_ must exist, which is
// why writers call Materialize first.
pugi::xml_node TXMLNode::CreateChildElement(std::string_view tag, pugi::xml_node before) {
  std::string_view prefix = PrefixOf(node_.name());
  std::string name = prefix.empty() ? std::string(tag) : std::string(prefix) + ":" + std::string(tag);
  doc_->NoteName(name.c_str());
  ++doc_->version;
  return before ? node_.insert_child_before(name.c_str(), before) : node_.append_child(name.c_str());
}

TXMLNode* TXMLNode::WrapChild(pugi::xml_node child) {
  auto it = doc_->wrappers.find(child.internal_object());
  if (it != doc_->wrappers.end()) return it->second;
  // Tells RegisterChildNode that children may already have node objects that a later registration
  // has to drop.
  childrenWrapped_ = true;
  if (child.type() != pugi::node_element) return doc_->WrapNew(child, this, nullptr, "");
  const char* ns = ChildNs(child, node_, ns_, doc_->prefixed);
  return doc_->WrapNew(child, this, ClassFor(child, ns), ns);
}

// Gives a placeholder a real element, working from the outermost absent group inward: for absent
// groups A and B inside it, writing to B creates A and then B. A failure in an ancestor stops the
// chain before this element is created.
void TXMLNode::Materialize() {
  if (node_ || attr_) return;
  // A node that left the tree (or never had a name to create) cannot come back.
  if (!parent_ || detachedTag_.empty()) throw EXMLDocError("Node \"" + detachedTag_ + "\" not found");
  parent_->Materialize();
  // Another write may have created the element since this placeholder was handed out, so the tree
  // is searched before a second one is added.
  auto el = parent_->FindChildElement(detachedTag_, ns_);
  if (!el) el = parent_->CreateChildElement(detachedTag_);
  node_ = el;
  doc_->wrappers.emplace(el.internal_object(), this);
  auto& d = parent_->detachedChildren_;
  // The parent forgets the placeholder, since ChildNode now finds the element in the tree.
  d.erase(std::remove_if(d.begin(), d.end(), [this](auto& p) { return p.second == this; }), d.end());
}

// ---- typed member access ---------------------------------------------------

UnicodeString TXMLNode::ChildText(std::string_view tag) {
  if (node_) {
    if (auto el = FindChildElement(tag, ns_))
      return ElementText(el, policy_ == AbsentPolicy::DocumentOptions && !Get_ReadOnly(), doc_->version);
  }
  // The order decides what an absent child means: an empty text under EmptyGroup or inside an
  // absent group, a newly created empty element if the document's option allows it, and otherwise
  // an error.
  if (policy_ == AbsentPolicy::EmptyGroup || !node_) return UnicodeString();
  if (AutoCreate()) {
    // Creating the element changes the document although the caller only reads, so the read-only
    // flag is respected here too.
    CheckWritable();
    auto el = CreateChildElement(tag);
    el.append_child(pugi::node_pcdata);
    ++doc_->version;
    return UnicodeString();
  }
  NodeNotFound(tag);
}

void TXMLNode::SetChildText(std::string_view tag, const UnicodeString& value) {
  // Checked before Materialize, so a refused write leaves no newly created parent elements behind.
  CheckWritable();
  Materialize();
  auto el = FindChildElement(tag, ns_);
  if (!el) {
    // Under DocumentOptions a write creates the child only if doNodeAutoCreate is set. Under
    // EmptyGroup a write creates it regardless of that option.
    if (policy_ == AbsentPolicy::DocumentOptions && !(doc_->options & doNodeAutoCreate)) NodeNotFound(tag);
    el = CreateChildElement(tag);
  }
  SetElementText(el, value, doc_->version);
}

UnicodeString TXMLNode::AttrText(std::string_view name) {
  if (node_) {
    if (auto a = FindAttr(node_, name, doc_->prefixed)) return a.value();
  }
  // Same order of cases as in ChildText. The version is not raised for a new attribute, because
  // the attribute list is read afresh on each call and only child lists are cached.
  if (policy_ == AbsentPolicy::EmptyGroup || !node_) return UnicodeString();
  if (AutoCreate()) {
    CheckWritable();
    node_.append_attribute(std::string(name).c_str());
    return UnicodeString();
  }
  NodeNotFound(name);
}

// Unlike SetChildText, a missing attribute is appended without asking the document's options.
void TXMLNode::SetAttr(std::string_view name, const UnicodeString& value) {
  CheckWritable();
  Materialize();
  auto a = FindAttr(node_, name);
  if (!a) {
    a = node_.append_attribute(std::string(name).c_str());
    doc_->NoteName(a.name());
  }
  a.set_value(value.c_str());
}

IXMLNodePtr TXMLNode::ChildNode(std::string_view tag) {
  if (node_) {
    if (auto el = FindChildElement(tag, ns_)) return ShareNode(WrapChild(el));
    if (policy_ == AbsentPolicy::DocumentOptions) {
      if (!AutoCreate()) NodeNotFound(tag);
      CheckWritable();
      return ShareNode(WrapChild(CreateChildElement(tag)));
    }
  } else if (attr_) {
    NodeNotFound(tag);
  }
  // An empty group of the registered class, not in the document.
  for (auto& [t, n] : detachedChildren_)
    if (t == tag) return ShareNode(n);
  // The placeholder is built like a wrapped child but has no tree node, so reading it gives empty
  // values and leaves the document as it was. It is remembered by tag, so asking again returns the
  // same object and settings made on it are kept.
  NodeFactory f = ClassForTag(tag);
  TXMLNode* w = doc_->Adopt(f);
  w->ns_ = ns_;
  w->parent_ = this;
  w->detachedTag_ = std::string(tag);
  if (!f) w->policy_ = policy_;
  detachedChildren_.emplace_back(std::string(tag), w);
  w->AfterConstruction();
  return ShareNode(w);
}

TXMLNodeCollection* TXMLNode::CreateCollection(NodeFactory listFactory, ItemCheck itemInterface,
                                               std::string_view itemTag, std::string_view itemNs) {
  TXMLNode* raw = listFactory ? listFactory() : new TXMLNodeCollection();
  auto* list = dynamic_cast<TXMLNodeCollection*>(raw);
  if (!list) {
    // No owner has taken the object yet, so it is deleted by hand before the cast error is raised.
    delete raw;
    throw EIntfCastError();
  }
  collections_.emplace_back(list);
  list->factory_ = listFactory;
  list->doc_ = doc_;
  // The list stands for the same element as its host, so it copies the host's tree node and also
  // its parent, rather than having the host as parent.
  list->node_ = node_;
  list->ns_ = ns_;
  list->parent_ = parent_;
  list->policy_ = policy_;
  list->host_ = this;
  list->itemTag_ = std::string(itemTag);
  list->itemNs_ = itemNs.empty() ? ns_ : doc_->Intern(std::string(itemNs).c_str());
  list->itemCheck_ = itemInterface;
  // Runs after host_ is set; with host_ empty, the collection's AfterConstruction would make the
  // list its own host.
  list->AfterConstruction();
  return list;
}

// ---- IXMLNode --------------------------------------------------------------

namespace {

// One class serves both the attributes and the child nodes of an element. It holds the document's
// shared pointer, which keeps the plain owner_ pointer valid for as long as the list exists.
class TXMLNodeList : public IXMLNodeList {
 public:
  TXMLNodeList(std::shared_ptr<DocState> doc, TXMLNode* owner, bool attributes)
      : doc_(std::move(doc)), owner_(owner), attributes_(attributes) {}

  int Get_Count() override {
    if (attributes_) {
      int n = 0;
      for (auto a = owner_->node_.first_attribute(); a; a = a.next_attribute()) ++n;
      return n;
    }
    return static_cast<int>(Children().size());
  }
  IXMLNodePtr Get(int index) override {
    if (index >= 0) {
      if (attributes_) {
        int i = 0;
        for (auto a = owner_->node_.first_attribute(); a; a = a.next_attribute(), ++i)
          if (i == index) return Share(doc_->WrapAttr(a, owner_));
      } else {
        auto& kids = Children();
        if (static_cast<size_t>(index) < kids.size()) return Share(owner_->WrapChild(kids[static_cast<size_t>(index)]));
      }
    }
    // Reached for negative and too large indexes alike; nothing is created to fill a gap.
    throw EListError(index);
  }
  // Child lookups go through ChildNode and may return a placeholder or create an element. A
  // missing attribute is created with auto-creation, gives null under EmptyGroup and is an error
  // otherwise. FindNode, by contrast, never creates anything.
  IXMLNodePtr Get_Node(const UnicodeString& name) override {
    if (!attributes_) return owner_->ChildNode(name);
    if (auto a = FindAttr(owner_->node_, name)) return Share(doc_->WrapAttr(a, owner_));
    if (owner_->node_ && owner_->AutoCreate()) {
      owner_->CheckWritable();
      return Share(doc_->WrapAttr(owner_->node_.append_attribute(name.c_str()), owner_));
    }
    if (owner_->policy_ == AbsentPolicy::EmptyGroup) return nullptr;
    NodeNotFound(name);
  }
  IXMLNodePtr FindNode(const UnicodeString& name) override {
    if (attributes_) {
      auto a = FindAttr(owner_->node_, name);
      return a ? Share(doc_->WrapAttr(a, owner_)) : nullptr;
    }
    auto el = owner_->FindChildElement(name, owner_->ns_);
    return el ? Share(owner_->WrapChild(el)) : nullptr;
  }
  IXMLNodePtr FindNode(const UnicodeString& name, const UnicodeString& ns) override {
    if (attributes_) return FindNode(name);
    std::string key = ns;
    auto el = owner_->node_;
    // Here an empty namespace matches only elements that are in no namespace, whereas
    // FindChildElement takes an empty namespace to mean any.
    for (auto c = el.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element && NameMatches(c.name(), name) && NsEqual(ElementNs(c), key.c_str()))
        return Share(owner_->WrapChild(c));
    return nullptr;
  }
  IXMLNodePtr First() override { return Get_Count() ? Get(0) : nullptr; }
  IXMLNodePtr Last() override {
    int n = Get_Count();
    return n ? Get(n - 1) : nullptr;
  }
  int IndexOf(const IXMLNodePtr& node) override {
    int n = Get_Count();
    // Comparing object addresses works because Get returns the node object already recorded for a
    // tree node instead of making a second one.
    for (int i = 0; i < n; ++i)
      if (Get(i).get() == node.get()) return i;
    return -1;
  }

 private:
  IXMLNodePtr Share(TXMLNode* n) { return IXMLNodePtr(doc_, static_cast<IXMLNode*>(n)); }
  // The owner's child nodes, listed again after any change to the tree.
  const std::vector<pugi::xml_node>& Children() {
    // The owner's tree node is compared as well as the version, so a list notices when its owner
    // got or lost its element.
    if (kidsVersion_ != doc_->version || kidsOf_ != owner_->node_) {
      kids_.clear();
      for (auto c = owner_->node_.first_child(); c; c = c.next_sibling()) kids_.push_back(c);
      kidsVersion_ = doc_->version;
      kidsOf_ = owner_->node_;
    }
    return kids_;
  }
  std::shared_ptr<DocState> doc_;
  TXMLNode* owner_;
  bool attributes_;
  std::vector<pugi::xml_node> kids_;
  // Starts with all bits set, a value the document's counter does not begin with, so the first
  // access fills the list.
  std::uint64_t kidsVersion_ = ~std::uint64_t{0};
  pugi::xml_node kidsOf_;
};

}  // namespace

// A missing attribute reads as empty and is never created, whatever the document's options say;
// AttrText is the variant that follows them.
UnicodeString TXMLNode::Get_Attribute(const UnicodeString& name) {
  if (!node_) return UnicodeString();
  auto a = FindAttr(node_, name);
  return a ? a.value() : UnicodeString();
}
IXMLNodeListPtr TXMLNode::Get_AttributeNodes() {
  return std::make_shared<TXMLNodeList>(SharedState(), this, true);
}
IXMLNodeListPtr TXMLNode::Get_ChildNodes() {
  return std::make_shared<TXMLNodeList>(SharedState(), this, false);
}
UnicodeString TXMLNode::Get_ChildValue(const UnicodeString& name) { return ChildText(name); }
void TXMLNode::Set_ChildValue(const UnicodeString& name, const UnicodeString& value) { SetChildText(name, value); }
bool TXMLNode::Get_HasChildNodes() { return node_ && node_.first_child(); }
bool TXMLNode::Get_IsTextElement() {
  auto c = node_.first_child();
  return node_.type() == pugi::node_element && c && !c.next_sibling() && IsTextNode(c);
}
UnicodeString TXMLNode::Get_LocalName() { return LocalOf(Get_NodeName().c_str()); }
UnicodeString TXMLNode::Get_NamespaceURI() { return attr_ ? UnicodeString() : UnicodeString(ns_); }
UnicodeString TXMLNode::Get_NodeName() {
  if (attr_) return attr_.name();
  if (!node_) return detachedTag_;
  switch (node_.type()) {
    case pugi::node_pcdata: return "#text";
    case pugi::node_cdata: return "#cdata-section";
    case pugi::node_comment: return "#comment";
    default: return node_.name();
  }
}
TNodeType TXMLNode::Get_NodeType() {
  if (attr_) return ntAttribute;
  // An absent group has a null tree node, whose type matches none of the cases, so it is reported
  // as an element.
  switch (node_.type()) {
    case pugi::node_pcdata: return ntText;
    case pugi::node_cdata: return ntCData;
    case pugi::node_comment: return ntComment;
    case pugi::node_pi: return ntProcessingInstr;
    case pugi::node_doctype: return ntDocType;
    case pugi::node_document: return ntDocument;
    default: return ntElement;
  }
}
// Returns no value for an element that is empty, absent or has mixed content, where Get_Text would
// return an empty text or throw. <a>x</a> gives "x", while <a/> and an element with child elements
// give nothing.
std::optional<UnicodeString> TXMLNode::Get_NodeValue() {
  if (attr_) return UnicodeString(attr_.value());
  if (!node_) return std::nullopt;
  if (node_.type() != pugi::node_element) return UnicodeString(node_.value());
  auto c = node_.first_child();
  if (c && !c.next_sibling() && IsTextNode(c) && *c.value()) return UnicodeString(c.value());
  return std::nullopt;
}
IXMLDocumentPtr TXMLNode::Get_OwnerDocument() { return SharedState(); }
IXMLNodePtr TXMLNode::Get_ParentNode() { return ShareNode(parent_); }
UnicodeString TXMLNode::Get_Prefix() { return std::string(PrefixOf(Get_NodeName().c_str())); }
UnicodeString TXMLNode::Get_Text() {
  if (attr_) return attr_.value();
  if (!node_) return UnicodeString();
  if (node_.type() != pugi::node_element) return node_.value();
  return ElementText(node_, policy_ == AbsentPolicy::DocumentOptions && !Get_ReadOnly(), doc_->version);
}
UnicodeString TXMLNode::Get_XML() {
  if (attr_) return std::string(attr_.name()) + "=\"" + attr_.value() + "\"";
  if (!node_) return UnicodeString();
  std::ostringstream ss;
  node_.print(ss, "", pugi::format_raw, pugi::encoding_utf8);
  return ss.str();
}
void TXMLNode::SetAttribute(const UnicodeString& name, const UnicodeString& value) { SetAttr(name, value); }
void TXMLNode::Set_NodeValue(const UnicodeString& value) {
  CheckWritable();
  // An attribute node has no tree node to create, so it is written directly and Materialize is not
  // reached.
  if (attr_) {
    attr_.set_value(value.c_str());
    return;
  }
  Materialize();
  if (node_.type() != pugi::node_element) node_.set_value(value.c_str());
  else SetElementText(node_, value, doc_->version);
}
void TXMLNode::Set_Text(const UnicodeString& value) { Set_NodeValue(value); }
IXMLNodePtr TXMLNode::AddChild(const UnicodeString& tag) {
  CheckWritable();
  Materialize();
  return ShareNode(WrapChild(CreateChildElement(tag)));
}
IXMLNodePtr TXMLNode::AddChild(const UnicodeString& tag, const UnicodeString& ns) {
  // In the node's own namespace the child takes the parent's prefix and needs no declaration. In
  // another one the tag is used as given and the child declares that namespace as its default.
  if (NsEqual(ns.c_str(), ns_)) return AddChild(tag);
  CheckWritable();
  Materialize();
  ++doc_->version;
  doc_->NoteName(tag.c_str());
  auto el = node_.append_child(tag.c_str());
  el.append_attribute("xmlns").set_value(ns.c_str());
  return ShareNode(WrapChild(el));
}
bool TXMLNode::HasAttribute(const UnicodeString& name) { return node_ && FindAttr(node_, name); }
IXMLNodePtr TXMLNode::NextSibling() {
  if (!node_ || !parent_) return nullptr;
  auto s = node_.next_sibling();
  // Siblings are wrapped by the parent, since their class depends on the parent's registrations. A
  // node without a parent object, such as the root or a copy, therefore reports no siblings.
  return s ? ShareNode(parent_->WrapChild(s)) : nullptr;
}
IXMLNodePtr TXMLNode::PreviousSibling() {
  if (!node_ || !parent_) return nullptr;
  auto s = node_.previous_sibling();
  return s ? ShareNode(parent_->WrapChild(s)) : nullptr;
}

// ---- read-only flag, copies, namespaces, normalize, resync ------------------

namespace {

constexpr const char* kXmlNs = "http://www.w3.org/XML/1998/namespace";
constexpr const char* kXmlnsNs = "http://www.w3.org/2000/xmlns/";

// Stricter than HasNsDecl: "xmlns" and "xmlns:ds" are declarations, "xmlnsfoo" is not.
// DeclaredPrefix relies on this, since it looks at the character right after "xmlns".
bool IsNsDecl(const char* name) {
  return std::strncmp(name, "xmlns", 5) == 0 && (name[5] == '\0' || name[5] == ':');
}
// The prefix a namespace declaration binds ("" for the default namespace).
std::string_view DeclaredPrefix(const char* name) { return name[5] == ':' ? std::string_view(name + 6) : std::string_view(); }

// The URI bound to a prefix in scope at an element; null when undeclared.
const char* PrefixUri(pugi::xml_node el, std::string_view prefix) {
  if (prefix == "xml") return kXmlNs;
  if (prefix == "xmlns") return kXmlnsNs;
  std::string attr = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
  for (auto n = el; n && n.type() == pugi::node_element; n = n.parent())
    if (auto a = n.attribute(attr.c_str())) return a.value();
  return nullptr;
}

// The namespace of an attribute: none without a prefix.
std::string AttrNs(pugi::xml_node el, const char* name) {
  // An attribute without a prefix is in no namespace even when a default namespace is in scope,
  // which is where it differs from an element.
  if (IsNsDecl(name)) return kXmlnsNs;
  std::string_view prefix = PrefixOf(name);
  if (prefix.empty()) return std::string();
  const char* uri = PrefixUri(el, prefix);
  return uri ? uri : "";
}

// Prefixes used by the names of a subtree ("" for unprefixed elements).
void UsedPrefixes(pugi::xml_node n, std::set<std::string>& out) {
  if (n.type() != pugi::node_element) return;
  // An element without a prefix uses the default namespace and is recorded as "". Attributes
  // without a prefix are left out below, because the default namespace does not apply to them.
  out.emplace(PrefixOf(n.name()));
  for (auto a = n.first_attribute(); a; a = a.next_attribute()) {
    std::string_view p = PrefixOf(a.name());
    if (!p.empty() && !IsNsDecl(a.name())) out.emplace(p);
  }
  for (auto c = n.first_child(); c; c = c.next_sibling()) UsedPrefixes(c, out);
}

// A copy keeps the namespaces its names had in place: every prefix it uses
// and does not declare itself is declared on it with the URI in scope there.
void KeepNamespaces(pugi::xml_node original, pugi::xml_node copy) {
  std::set<std::string> used;
  UsedPrefixes(copy, used);
  // Walking the sorted set backwards while prepending leaves the declarations in ascending order.
  // For the prefixes "", "a" and "b", first b, then a, then the default one is put in front, which
  // reads xmlns, xmlns:a, xmlns:b.
  for (auto it = used.rbegin(); it != used.rend(); ++it) {
    const std::string& p = *it;
    if (p == "xml" || p == "xmlns") continue;
    std::string attr = p.empty() ? std::string("xmlns") : "xmlns:" + p;
    if (copy.attribute(attr.c_str())) continue;
    const char* uri = PrefixUri(original, p);
    // Nothing is added for an undeclared prefix or for a default namespace that is empty, because
    // the copy stands alone and has no outer default to cancel.
    if (!uri || (!*uri && p.empty())) continue;
    copy.prepend_attribute(attr.c_str()).set_value(uri);
  }
}

}  // namespace

bool TXMLNode::Get_ReadOnly() {
  if (!doc_->anyReadOnly) return false;
  for (const TXMLNode* n = this; n;) {
    // The nearest explicit setting decides, so a node set to false stays writable under a
    // read-only ancestor.
    if (n->readOnly_) return *n->readOnly_;
    auto* list = dynamic_cast<const TXMLNodeCollection*>(n);
    // A list asks its host next, because its parent_ is the host's parent and the host's own
    // setting would be skipped. The last condition keeps a collection that is its own host from
    // looping on itself.
    n = (list && list->host_ && list->host_ != n) ? list->host_ : n->parent_;
  }
  return false;
}
void TXMLNode::Set_ReadOnly(bool value) {
  readOnly_ = value;
  // Never set back to false: once a node was made read-only, each check walks up the parents.
  if (value) doc_->anyReadOnly = true;
}
void TXMLNode::CheckWritable() const {
  if (const_cast<TXMLNode*>(this)->Get_ReadOnly()) throw EXMLDocError("Node is readonly");
}

// Finds the element whose declarations apply to this node: the owner for an attribute, the nearest
// present ancestor for an absent group, and the parent element for text or comments.
pugi::xml_node TXMLNode::ScopeElement() const {
  if (attr_) return parent_ ? parent_->ScopeElement() : pugi::xml_node();
  if (!node_) return parent_ ? parent_->ScopeElement() : pugi::xml_node();
  if (node_.type() == pugi::node_element) return node_;
  auto p = node_.parent();
  return p.type() == pugi::node_element ? p : pugi::xml_node();
}

pugi::xml_attribute TXMLNode::FindAttrNS(std::string_view name, std::string_view ns) const {
  if (!node_ || node_.type() != pugi::node_element) return {};
  std::string local = LocalOf(std::string(name).c_str());
  std::string key(ns);
  for (auto a = node_.first_attribute(); a; a = a.next_attribute()) {
    // A declaration's local name is its prefix; the bare "xmlns" is its own.
    const char* aLocal = std::strcmp(a.name(), "xmlns") == 0 ? a.name() : LocalOf(a.name());
    // Both the local name and the resolved namespace have to agree, so two attributes with the
    // same local name under different prefixes are told apart, which FindAttr does not do.
    if (local == aLocal && NsEqual(AttrNs(node_, a.name()).c_str(), key.c_str())) return a;
  }
  return {};
}

// Removes the map entries of the whole subtree, using a stack of its own instead of recursion. The
// node objects themselves survive, and the wrappers of attributes are left in place.
void TXMLNode::ForgetDescendantWrappers() {
  if (!node_) return;
  std::vector<pugi::xml_node> stack;
  for (auto c = node_.first_child(); c; c = c.next_sibling()) stack.push_back(c);
  while (!stack.empty()) {
    auto n = stack.back();
    stack.pop_back();
    doc_->wrappers.erase(n.internal_object());
    for (auto c = n.first_child(); c; c = c.next_sibling()) stack.push_back(c);
  }
  childrenWrapped_ = false;
  detachedChildren_.clear();
  ++doc_->version;
}

void TXMLNode::RefreshNamespace() {
  if (!node_ || node_.type() != pugi::node_element) return;
  const char* old = ns_;
  ns_ = doc_->Intern(ElementNs(node_));
  // ns_ and the new value both come from Intern, so comparing pointers shows a change.
  // Registrations and lists holding the old pointer followed the node's namespace; those made for
  // another namespace keep theirs.
  if (old != ns_) {
    // Registrations and lists made in the node's own namespace follow it.
    for (auto& r : registrations_)
      if (r.ns == old) r.ns = ns_;
    for (auto& l : collections_) {
      if (l->ns_ == old) l->ns_ = ns_;
      if (l->itemNs_ == old) l->itemNs_ = ns_;
    }
  }
  // Done even when the node's own namespace is unchanged: a new declaration for some other prefix
  // can still alter the namespace, and with it the class, of elements below.
  ForgetDescendantWrappers();
}

IXMLNodeCollectionPtr TXMLNode::Get_Collection() {
  if (!node_ || !parent_ || node_.type() != pugi::node_element) return nullptr;
  auto holds = [this](TXMLNodeCollection* c) {
    // The items are brought up to date first, as a collection fills its list only when asked.
    // Wrapping the items again returns the existing node objects, so the search by address can
    // find this one.
    c->RefreshItems();
    return std::find(c->items_.begin(), c->items_.end(), this) != c->items_.end();
  };
  auto share = [this](TXMLNodeCollection* c) {
    return IXMLNodeCollectionPtr(SharedState(), static_cast<IXMLNodeCollection*>(c));
  };
  if (auto* own = dynamic_cast<TXMLNodeCollection*>(parent_); own && own->host_ == own && holds(own)) return share(own);
  for (auto& l : parent_->collections_)
    if (holds(l.get())) return share(l.get());
  return nullptr;
}

pugi::xpath_node TXMLNode::Get_DOMNode() {
  // An attribute handle does not know its element in pugixml, so the owner is passed along to make
  // the XPath node complete.
  if (attr_) return pugi::xpath_node(attr_, parent_ ? parent_->node_ : pugi::xml_node());
  return pugi::xpath_node(node_);
}

IXMLNodePtr TXMLNode::CloneNode(bool deep) {
  auto& store = doc_->copies;
  TXMLNode* w = nullptr;
  if (attr_) {
    // An attribute lives on an element: the copy gets a holder of its own.
    auto holder = store.append_child("attribute");
    auto a = holder.append_attribute(attr_.name());
    a.set_value(attr_.value());
    w = doc_->Adopt(nullptr);
    w->attr_ = a;
    doc_->attrWrappers.emplace(a.internal_object(), w);
  } else {
    pugi::xml_node copy;
    if (!node_) {
      // An absent group copies as what it reads: an empty element.
      copy = store.append_child(detachedTag_.c_str());
      if (*ns_) copy.append_attribute("xmlns").set_value(ns_);
    } else if (deep || node_.type() != pugi::node_element) {
      copy = store.append_copy(node_);
      if (copy.type() == pugi::node_element) KeepNamespaces(node_, copy);
    } else {
      // A shallow copy takes the name and the attributes but no children; the namespaces its names
      // depend on are added afterwards.
      copy = store.append_child(node_.name());
      for (auto a = node_.first_attribute(); a; a = a.next_attribute()) copy.append_copy(a);
      KeepNamespaces(node_, copy);
    }
    w = doc_->Adopt(factory_);
    w->node_ = copy;
    w->ns_ = copy.type() == pugi::node_element ? doc_->Intern(ElementNs(copy)) : "";
    doc_->wrappers.emplace(copy.internal_object(), w);
  }
  w->policy_ = policy_;
  // Marks the object as living in copies, so ForgetTree leaves it attached when the document's own
  // tree is replaced. No parent is set, so the copy has neither parent nor siblings.
  w->copy_ = true;
  if (doc_->prefixed) doc_->copiesPrefixed = true;
  auto* from = dynamic_cast<TXMLNodeCollection*>(this);
  if (auto* to = dynamic_cast<TXMLNodeCollection*>(w); from && to) {
    // A list copies as a collection of the copied element's children, which
    // take their classes from the host's registrations.
    if (from->host_) to->registrations_ = from->host_->registrations_;
    to->itemTag_ = from->itemTag_;
    to->itemCheck_ = from->itemCheck_;
    // If the source list looked for items in its own namespace, the copy does so with its own
    // pointer; a namespace chosen explicitly is carried over unchanged.
    to->itemNs_ = from->itemNs_ == from->ns_ ? w->ns_ : from->itemNs_;
  }
  w->AfterConstruction();
  return ShareNode(w);
}

void TXMLNode::DeclareNamespace(const UnicodeString& prefix, const UnicodeString& uri) {
  CheckWritable();
  Materialize();
  if (attr_ || node_.type() != pugi::node_element)
    throw EXMLDocError("Namespaces can be declared on elements only, not on \"" + Get_NodeName() + "\"");
  if (prefix == "xml" || prefix == "xmlns" || prefix.find(':') != std::string::npos)
    throw EXMLDocError("Invalid namespace prefix \"" + prefix + "\"");
  std::string name = prefix.empty() ? std::string("xmlns") : "xmlns:" + prefix;
  // The full attribute name is looked up exactly, so declaring a prefix twice on one element
  // changes the URI instead of adding a second attribute of the same name.
  auto a = node_.attribute(name.c_str());
  if (!a) a = node_.append_attribute(name.c_str());
  a.set_value(uri.c_str());
  doc_->NoteName(name.c_str());
  // The element's own namespace, and its children's, may have changed.
  RefreshNamespace();
}

UnicodeString TXMLNode::FindNamespaceURI(const UnicodeString& tagOrPrefix) {
  std::string_view prefix = tagOrPrefix;
  // A name with a colon is cut to its prefix, "ds:Signature" to "ds". Text without a colon is
  // taken as a prefix itself, and an empty text asks for the default namespace.
  if (auto c = prefix.find(':'); c != std::string_view::npos) prefix = prefix.substr(0, c);
  if (prefix.empty() && !node_ && !attr_) return ns_;  // an absent group reads in its parent's namespace
  const char* uri = PrefixUri(ScopeElement(), prefix);
  if (!uri && (prefix == "xml" || prefix == "xmlns")) uri = prefix == "xml" ? kXmlNs : kXmlnsNs;
  return uri ? uri : "";
}

IXMLNodePtr TXMLNode::FindNamespaceDecl(const UnicodeString& uri) {
  // Walk up through node objects, so the declaring attribute gets its owner.
  TXMLNode* w = this;
  if (attr_ || (node_ && node_.type() != pugi::node_element)) w = parent_;
  std::set<std::string, std::less<>> seen;  // prefixes already bound nearer
  for (; w; w = w->parent_) {
    if (!w->node_ || w->node_.type() != pugi::node_element) continue;
    for (auto a = w->node_.first_attribute(); a; a = a.next_attribute()) {
      if (!IsNsDecl(a.name())) continue;
      std::string_view p = DeclaredPrefix(a.name());
      // A prefix bound again nearer to the node hides the outer declaration. If an inner element
      // binds "a" to another URI, the outer "a" is skipped even when its URI is the one sought,
      // since the prefix no longer means that here.
      if (seen.count(p)) continue;
      seen.emplace(p);
      if (NsEqual(a.value(), uri.c_str())) return ShareNode(doc_->WrapAttr(a, w));
    }
  }
  return nullptr;
}

UnicodeString TXMLNode::GetAttributeNS(const UnicodeString& name, const UnicodeString& ns) {
  auto a = FindAttrNS(name, ns);
  return a ? a.value() : UnicodeString();
}

bool TXMLNode::HasAttribute(const UnicodeString& name, const UnicodeString& ns) {
  return static_cast<bool>(FindAttrNS(name, ns));
}

void TXMLNode::SetAttributeNS(const UnicodeString& name, const UnicodeString& ns, const UnicodeString& value) {
  CheckWritable();
  Materialize();
  if (attr_ || node_.type() != pugi::node_element)
    throw EXMLDocError("Attributes can be set on elements only, not on \"" + Get_NodeName() + "\"");
  if (NsEqual(ns.c_str(), kXmlnsNs)) {
    // Writing an attribute in the xmlns namespace means declaring a prefix, so it takes the path
    // that also refreshes the namespaces: "xmlns" sets the default one, "xmlns:ds" the prefix
    // "ds".
    DeclareNamespace(name == "xmlns" ? std::string() : std::string(LocalOf(name.c_str())), value);
    return;
  }
  if (auto a = FindAttrNS(name, ns)) {
    a.set_value(value.c_str());
    return;
  }
  std::string local = LocalOf(name.c_str());
  std::string prefix(PrefixOf(name.c_str()));
  if (ns.empty()) {
    if (!prefix.empty()) throw EXMLDocError("Attribute \"" + name + "\" has a prefix but no namespace");
  } else {
    const char* bound = prefix.empty() ? nullptr : PrefixUri(node_, prefix);
    // Declaring the prefix again on this element would change the meaning of other names that use
    // it, so a conflict is an error.
    if (bound && !NsEqual(bound, ns.c_str()))
      throw EXMLDocError("Prefix \"" + prefix + "\" is bound to namespace \"" + bound + "\", not \"" + ns + "\"");
    if (prefix.empty()) {
      // A prefix in scope for the namespace, else a new one (an attribute
      // without a prefix would be in no namespace).
      for (TXMLNode* w = this; w && prefix.empty(); w = w->parent_) {
        if (!w->node_ || w->node_.type() != pugi::node_element) continue;
        for (auto a = w->node_.first_attribute(); a; a = a.next_attribute()) {
          std::string_view p = IsNsDecl(a.name()) ? DeclaredPrefix(a.name()) : std::string_view();
          // The prefix of a matching declaration is resolved once more from this element, because
          // a nearer declaration may have bound the same prefix to something else.
          const char* inScope = p.empty() ? nullptr : PrefixUri(node_, p);
          if (inScope && NsEqual(a.value(), ns.c_str()) && NsEqual(inScope, ns.c_str())) {
            prefix = std::string(p);
            break;
          }
        }
      }
      // Tries NS1, NS2 and so on until a prefix is undeclared in scope. If NS1 is taken and NS2 is
      // free, the attribute becomes "NS2:name" and the declaration for NS2 is added below.
      for (int i = 1; prefix.empty(); ++i)
        if (!PrefixUri(node_, "NS" + std::to_string(i))) prefix = "NS" + std::to_string(i);
    }
    if (!bound && !PrefixUri(node_, prefix)) {
      std::string decl = "xmlns:" + prefix;
      node_.append_attribute(decl.c_str()).set_value(ns.c_str());
    }
  }
  std::string qname = prefix.empty() ? local : prefix + ":" + local;
  node_.append_attribute(qname.c_str()).set_value(value.c_str());
  doc_->NoteName(qname.c_str());
  // Declaring the element's own prefix changes its namespace.
  if (doc_->Intern(ElementNs(node_)) != ns_) RefreshNamespace();
}

namespace {
// Adjacent text nodes merged, empty ones removed; returns the count of
// nodes removed. CDATA sections stay as they are.
std::uint64_t MergeTexts(pugi::xml_node el, DocState* doc) {
  std::uint64_t removed = 0;
  auto drop = [&](pugi::xml_node n) {
    // unused
    doc->Unwrap(n);
    el.remove_child(n);
    ++removed;
  };
  for (auto c = el.first_child(); c;) {
    // The next sibling is taken before anything is removed, because c itself may be dropped from
    // the tree.
    auto next = c.next_sibling();
    if (c.type() == pugi::node_pcdata) {
      std::string text = c.value();
      bool merged = false;
      while (next && next.type() == pugi::node_pcdata) {
        text += next.value();
        auto after = next.next_sibling();
        drop(next);
        next = after;
        merged = true;
      }
      // The texts "a", "" and "b" become "ab" in the first node and two nodes are removed. A run
      // that is empty as a whole disappears, its first node included.
      if (text.empty()) drop(c);
      else if (merged) c.set_value(text.c_str());
    } else if (c.type() == pugi::node_element) {
      removed += MergeTexts(c, doc);
    }
    c = next;
  }
  return removed;
}
}  // namespace

void TXMLNode::Normalize() {
  CheckWritable();
  if (attr_ || !node_ || node_.type() != pugi::node_element) return;
  // Without a removal the list of children is as before, so cached lists can stay.
  if (MergeTexts(node_, doc_)) ++doc_->version;
}

void TXMLNode::Resync() {
  if (!node_ || node_.type() != pugi::node_element) return;
  // What the subtree holds now; node objects below this one that wrap
  // anything else wrap nodes that are gone.
  std::unordered_set<const void*> live;
  // Collects the internal addresses of what is in the subtree now. They are compared by value
  // below, so a stale handle in a node object is tested without reading the tree node behind it.
  std::vector<pugi::xml_node> stack{node_};
  while (!stack.empty()) {
    auto n = stack.back();
    stack.pop_back();
    live.insert(n.internal_object());
    for (auto a = n.first_attribute(); a; a = a.next_attribute()) live.insert(a.internal_object());
    for (auto c = n.first_child(); c; c = c.next_sibling()) stack.push_back(c);
  }
  for (auto& owned : doc_->all) {
    TXMLNode* w = owned.get();
    bool below = false;
    for (TXMLNode* p = w->parent_; p && !below; p = p->parent_) below = p == this;
    if (!below) continue;
    if (w->node_ && !live.count(w->node_.internal_object())) {
      auto it = doc_->wrappers.find(w->node_.internal_object());
      // The entry is removed only if it still belongs to this object; the same address may by now
      // be registered for a newer one.
      if (it != doc_->wrappers.end() && it->second == w) doc_->wrappers.erase(it);
      w->node_ = pugi::xml_node();
      // Without a tag and a parent, Materialize throws for this object instead of creating the
      // element again on the next write.
      w->detachedTag_.clear();
      w->parent_ = nullptr;
      for (auto& l : w->collections_) l->node_ = pugi::xml_node();
    }
    if (w->attr_ && !live.count(w->attr_.internal_object())) {
      auto it = doc_->attrWrappers.find(w->attr_.internal_object());
      if (it != doc_->attrWrappers.end() && it->second == w) doc_->attrWrappers.erase(it);
      w->attr_ = pugi::xml_attribute();
      w->parent_ = nullptr;
    }
  }
  for (auto& l : collections_) l->node_ = node_;
  RefreshNamespace();
}

// ---- XSL transformations ------------------------------------------------------
// The node and the stylesheet go to libxml2 as text, libxslt applies the sheet.
// Neither the source nor the sheet may reach files or the network.

namespace {

// What libxml2 and libxslt report while a transformation runs on this thread;
// it becomes the text of the error raised.
thread_local std::string* xslMessages = nullptr;
xmlGenericErrorFunc xslPreviousHandler = nullptr;
void* xslPreviousContext = nullptr;

// Each message is cut to the buffer's size, and collecting stops once 4096 characters are reached,
// so a sheet that reports without end cannot fill the memory.
void CollectXslMessage(void*, const char* fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (xslMessages) {
    if (xslMessages->size() < 4096) xslMessages->append(buf);
  } else if (xslPreviousHandler) {
    // The finished text is passed as an argument of "%s", so a percent sign in it is not taken for
    // a format instruction.
    xslPreviousHandler(xslPreviousContext, "%s", buf);
  } else {
    std::fputs(buf, stderr);
  }
}

#if LIBXML_VERSION >= 21200
using XmlErrorArg = const xmlError*;
#else
using XmlErrorArg = xmlError*;
#endif
void CollectXmlError(void*, XmlErrorArg e) {
  if (xslMessages && e && e->message && xslMessages->size() < 4096) xslMessages->append(e->message);
}

// Collects the messages of one transformation; the thread's libxml2 handler
// is restored on every path. libxslt reports compile errors through a
// process-wide handler: ours is installed once and passes on what other
// threads report.
class XslMessages {
 public:
  XslMessages() {
    static std::once_flag once;
    std::call_once(once, [] {
      // Remembers the handler that was in place, unless it is already ours; passing messages on to
      // ourselves would recurse without end.
      if (xsltGenericError != CollectXslMessage) {
        xslPreviousHandler = xsltGenericError;
        xslPreviousContext = xsltGenericErrorContext;
      }
      xsltSetGenericErrorFunc(nullptr, CollectXslMessage);
    });
    // The collector and the libxml2 handler that were active are saved, so that an inner
    // transformation on the same thread can end and give them back to the outer one.
    outer_ = xslMessages;
    xslMessages = &text_;
    savedHandler_ = xmlStructuredError;
    savedContext_ = xmlStructuredErrorContext;
    xmlSetStructuredErrorFunc(nullptr, CollectXmlError);
  }
  ~XslMessages() {
    xmlSetStructuredErrorFunc(savedContext_, savedHandler_);
    xslMessages = outer_;
  }
  XslMessages(const XslMessages&) = delete;
  XslMessages& operator=(const XslMessages&) = delete;

  // "what: first message; second message", or "what" alone.
  [[noreturn]] void Fail(const std::string& what) const {
    // Trims each collected line and leaves out the blank ones: for "first\n\n second \n" the error
    // reads "what: first; second".
    std::string detail;
    std::istringstream lines(text_);
    for (std::string line; std::getline(lines, line);) {
      auto b = line.find_first_not_of(" \t\r");
      if (b == std::string::npos) continue;
      auto e = line.find_last_not_of(" \t\r");
      if (!detail.empty()) detail += "; ";
      detail += line.substr(b, e - b + 1);
    }
    throw EXMLDocError(detail.empty() ? what : what + ": " + detail);
  }

 private:
  std::string text_;
  std::string* outer_ = nullptr;
  xmlStructuredErrorFunc savedHandler_ = nullptr;
  void* savedContext_ = nullptr;
};

struct XmlDocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct XslStyleFree {
  void operator()(xsltStylesheet* s) const { xsltFreeStylesheet(s); }
};
struct XslContextFree {
  void operator()(xsltTransformContext* c) const { xsltFreeTransformContext(c); }
};
struct XslPrefsFree {
  void operator()(xsltSecurityPrefs* p) const { xsltFreeSecurityPrefs(p); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

// An element as a document of its own, with every namespace declaration in
// scope at it, so that its names and the prefixes of XPath expressions in a
// stylesheet mean what they meant in place.
std::string StandaloneText(pugi::xml_node el) {
  pugi::xml_document tmp;
  auto copy = tmp.append_copy(el);
  // Names already declared nearer to the element win. The walk goes outward and emplace reports
  // whether a name is new, so an outer declaration of the same prefix is ignored.
  std::set<std::string> declared;
  for (auto a = copy.first_attribute(); a; a = a.next_attribute())
    if (IsNsDecl(a.name())) declared.emplace(a.name());
  for (auto n = el.parent(); n && n.type() == pugi::node_element; n = n.parent())
    for (auto a = n.first_attribute(); a; a = a.next_attribute()) {
      if (!IsNsDecl(a.name()) || !declared.emplace(a.name()).second) continue;
      // The empty default has been recorded in declared by the line above, so a default namespace
      // from further out is not added either; the element stays in no namespace.
      if (std::strcmp(a.name(), "xmlns") == 0 && !*a.value()) continue;  // no default namespace
      copy.append_attribute(a.name()).set_value(a.value());
    }
  std::ostringstream ss;
  tmp.save(ss, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return ss.str();
}

XmlDocPtr ReadForXsl(const std::string& text, const XslMessages& messages, const char* what) {
  // No network, no external entities or DTDs (their loading stays off).
  xmlDoc* d = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", XML_PARSE_NONET);
  if (!d) messages.Fail(what);
  return XmlDocPtr(d);
}

// xsl:import and xsl:include read other stylesheets while the sheet is
// compiled, before any per-transformation security applies.
bool ReachesOtherSheets(xmlNode* n) {
  // Siblings are handled by the loop and children by recursion, so the depth of calls follows the
  // nesting of the sheet. The namespace is compared and not the prefix, so the sheet may use any
  // prefix for XSL.
  for (; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (n->ns && xmlStrEqual(n->ns->href, XSLT_NAMESPACE) &&
        (xmlStrEqual(n->name, BAD_CAST "import") || xmlStrEqual(n->name, BAD_CAST "include")))
      return true;
    if (ReachesOtherSheets(n->children)) return true;
  }
  return false;
}

// The result text of applying the stylesheet element to the source text.
std::string ApplyStylesheet(const std::string& sourceText, pugi::xml_node sheetEl) {
  // Declared first and therefore destroyed last: the handlers stay in place while the documents,
  // the sheet and the context below are released.
  XslMessages messages;
  XmlDocPtr source = ReadForXsl(sourceText, messages, "The node to transform could not be read");
  XmlDocPtr sheetDoc = ReadForXsl(StandaloneText(sheetEl), messages, "The stylesheet could not be read");
  if (ReachesOtherSheets(xmlDocGetRootElement(sheetDoc.get())))
    throw EXMLDocError("The stylesheet may not import or include other stylesheets");
  std::unique_ptr<xsltStylesheet, XslStyleFree> style(xsltParseStylesheetDoc(sheetDoc.get()));
  if (!style) messages.Fail("The stylesheet is not a valid XSL stylesheet");
  // Called only after the compile succeeded. If it failed, libxslt did not take the document over,
  // and sheetDoc still has to free it.
  sheetDoc.release();  // the compiled sheet owns its document from here
  // libxslt can return a sheet although it counted errors while compiling, so a non-null result is
  // not enough.
  if (style->errors) messages.Fail("The stylesheet is not a valid XSL stylesheet");
  // Text in this runtime is UTF-8 whatever the sheet asks for; the result's
  // declaration then says so.
  if (style->encoding && !xmlStrEqual(style->encoding, BAD_CAST "UTF-8")) {
    // The string belongs to the sheet, which frees it with libxml2's allocator, so the replacement
    // is made with xmlStrdup.
    xmlFree(style->encoding);
    style->encoding = xmlStrdup(BAD_CAST "UTF-8");
  }

  std::unique_ptr<xsltSecurityPrefs, XslPrefsFree> prefs(xsltNewSecurityPrefs());
  if (!prefs) throw EXMLDocError("Out of memory for the XSL transformation");
  for (auto opt : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                   XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
    xsltSetSecurityPrefs(prefs.get(), opt, xsltSecurityForbid);
  // Created after the preferences, the sheet and the source, and so released before them; the
  // context refers to all three.
  std::unique_ptr<xsltTransformContext, XslContextFree> ctxt(xsltNewTransformContext(style.get(), source.get()));
  if (!ctxt) throw EXMLDocError("Out of memory for the XSL transformation");
  if (xsltSetCtxtSecurityPrefs(prefs.get(), ctxt.get()) != 0) throw EXMLDocError("XSL security settings refused");
  xsltSetTransformErrorFunc(ctxt.get(), nullptr, CollectXslMessage);

  XmlDocPtr result(xsltApplyStylesheetUser(style.get(), source.get(), nullptr, nullptr, nullptr, ctxt.get()));
  // A transformation that stopped or failed can still return a partial document, so the state of
  // the context is checked as well.
  if (!result || ctxt->state != XSLT_STATE_OK) messages.Fail("The XSL transformation failed");
  xmlChar* buf = nullptr;
  int len = 0;
  int rc = xsltSaveResultToString(&buf, &len, result.get(), style.get());
  // Takes the buffer before the result code is looked at, so it is freed when Fail throws. A null
  // buffer with a good result code means empty output and is returned as an empty string.
  std::unique_ptr<xmlChar, decltype(xmlFree)> text(buf, xmlFree);
  if (rc != 0) messages.Fail("The XSL transformation's result could not be written");
  return buf ? std::string(reinterpret_cast<const char*>(buf), static_cast<size_t>(len)) : std::string();
}

}  // namespace

namespace {

// The node's element as text and the stylesheet's element.
std::string XslSourceText(TXMLNode& self, const IXMLNodePtr& stylesheet, pugi::xml_node& sheetEl) {
  sheetEl = stylesheet->Get_DOMNode().node();
  if (sheetEl.type() != pugi::node_element) throw EXMLDocError("The stylesheet must be an element node");
  if (self.attr_ || (self.node_ && self.node_.type() != pugi::node_element))
    throw EXMLDocError("Only elements can be transformed, not \"" + self.Get_NodeName() + "\"");
  if (self.node_) return StandaloneText(self.node_);
  // Such an object has neither an element nor a name, the state Resync leaves behind, so there is
  // nothing that could stand for it.
  if (self.detachedTag_.empty()) throw EXMLDocError("The node to transform is no longer in its document");
  // An absent group transforms as what it reads: an empty element.
  pugi::xml_document tmp;
  auto el = tmp.append_child(self.detachedTag_.c_str());
  if (*self.ns_) {
    std::string_view prefix = PrefixOf(self.detachedTag_.c_str());
    std::string decl = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    el.append_attribute(decl.c_str()).set_value(self.ns_);
  }
  std::ostringstream ss;
  tmp.save(ss, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return ss.str();
}

}  // namespace

void TXMLNode::TransformNode(const IXMLNodePtr& stylesheet, UnicodeString& output) {
  if (!stylesheet) throw EXMLDocError("TransformNode needs a stylesheet node");
  pugi::xml_node sheetEl;
  std::string source = XslSourceText(*this, stylesheet, sheetEl);
  // Assigned after the transformation has returned, so an error leaves the caller's text
  // unchanged.
  output = ApplyStylesheet(source, sheetEl);
}

void TXMLNode::TransformNode(const IXMLNodePtr& stylesheet, const IXMLDocumentPtr& output) {
  if (!stylesheet) throw EXMLDocError("TransformNode needs a stylesheet node");
  if (!output) throw EXMLDocError("TransformNode needs a result document");
  pugi::xml_node sheetEl;
  std::string source = XslSourceText(*this, stylesheet, sheetEl);
  std::string result = ApplyStylesheet(source, sheetEl);
  // Checked before the document is touched, so a result that is no document
  // leaves it as it was.
  pugi::xml_document check;
  try {
    ParseXMLText(check, result);
  } catch (const EDOMParseError& e) {
    throw EXMLDocError("The XSL transformation's result is not an XML document: " + e.Reason);
  }
  if (!check.document_element()) throw EXMLDocError("The XSL transformation's result holds no element");
  output->LoadFromXML(result);  // `this` may belong to that document: not used past here
}

// ---- collections -------------------------------------------------------------

void TXMLNodeCollection::AfterConstruction() {
  if (!host_) {  // an element that is a collection of its own children
    host_ = this;
    itemNs_ = ns_;
  }
}

void TXMLNodeCollection::RefreshItems() {
  // The document's version shows whether children changed since the last look. If not, the list is
  // reused; otherwise it is built again from the host's children, in document order.
  if (itemsVersion_ == doc_->version) return;
  node_ = host_->node_;
  items_.clear();
  pugi::xml_node el = host_->node_;
  if (el && !itemTag_.empty()) {
    for (auto c = el.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element || !NameMatches(c.name(), itemTag_, doc_->prefixed)) continue;
      const char* cns = ChildNs(c, el, host_->ns_, doc_->prefixed);
      // An empty item namespace accepts items of any namespace, as FindChildElement does for its
      // own empty one.
      if (*itemNs_ && !NsEqual(cns, itemNs_)) continue;
      TXMLNode* w = host_->WrapChild(c);
      // An element with the right tag is still left out if its node object fails the interface
      // check, so the count can be smaller than the number of such elements.
      if (!itemCheck_ || itemCheck_(w)) items_.push_back(w);
    }
  }
  itemsVersion_ = doc_->version;
}

int TXMLNodeCollection::Get_Count() {
  RefreshItems();
  return static_cast<int>(items_.size());
}

TXMLNode* TXMLNodeCollection::ItemNode(int index) {
  RefreshItems();
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) throw EListError(index);
  return items_[static_cast<size_t>(index)];
}

IXMLNodePtr TXMLNodeCollection::Get_Node(int index) { return ItemPtr(index); }

void TXMLNodeCollection::Delete(int index) {
  // Checks the index, so a wrong one is reported before the read-only test and before anything is
  // changed.
  TXMLNode* item = ItemNode(index);
  CheckWritable();
  // The handle is copied first because Unwrap clears the item's own. Unwrap in turn has to come
  // before remove_child, which frees the nodes it reads.
  pugi::xml_node el = item->node_;
  doc_->Unwrap(el);
  host_->node_.remove_child(el);
  ++doc_->version;
}

void TXMLNodeCollection::Clear() {
  while (Get_Count() > 0) Delete(Get_Count() - 1);
}

// Returns the position the node had, or -1 if it is not an item of this collection. Delete makes
// the item list outdated, so the loop ends right after it.
int TXMLNodeCollection::Remove(const IXMLNodePtr& node) {
  RefreshItems();
  for (size_t i = 0; i < items_.size(); ++i)
    if (static_cast<IXMLNode*>(items_[i]) == node.get()) {
      Delete(static_cast<int>(i));
      return static_cast<int>(i);
    }
  return -1;
}

TXMLNode* TXMLNodeCollection::AddItem(int index) {
  if (itemTag_.empty()) throw EXMLDocError("ItemTag property is not initialized");
  int children = 0;
  if (host_->node_)
    for (auto c = host_->node_.first_child(); c; c = c.next_sibling()) ++children;
  // The index counts all child nodes of the host, text and other tags included, and not just the
  // items. With the children ide, det, det an index of 1 inserts before the first det; -1 or 3
  // appends, and 4 is refused.
  if (index < -1 || index > children) throw EArgumentOutOfRangeException();
  CheckWritable();
  // An absent host gets its element here, after the index and the read-only flag were checked, so
  // a refused call adds nothing to the document.
  host_->Materialize();
  pugi::xml_node before;
  if (index >= 0 && index < children) {
    before = host_->node_.first_child();
    for (int i = 0; i < index; ++i) before = before.next_sibling();
  }
  pugi::xml_node el = host_->CreateChildElement(itemTag_, before);
  return host_->WrapChild(el);
}

UnicodeString TXMLNodeCollection::ItemText(int index) { return ItemNode(index)->Get_Text(); }

UnicodeString TXMLNodeCollection::ItemValueText(int index) {
  // An empty item has no value and ends in the conversion error below, while ItemText returns an
  // empty text for the same item.
  auto v = ItemNode(index)->Get_NodeValue();
  if (!v) throw EVariantTypeCastError("Could not convert variant of type (Null) into type (OleStr)");
  return *v;
}

TXMLNode* TXMLNodeCollection::AddTextItem(int index, const UnicodeString& text) {
  TXMLNode* n = AddItem(index);
  n->Set_NodeValue(text);
  return n;
}

}  // namespace xmlbinding
