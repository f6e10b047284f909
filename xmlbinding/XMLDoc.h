// Runtime of the typed XML readers (NF-e and CT-e bindings): a document over
// pugixml, node objects that wrap one element each, child-class registrations,
// lists over repeated children, and the error texts callers rely on.
//
// Text is UTF-8 (std::string). Every value is the element's or attribute's
// text exactly as the document holds it.
//
// Ownership: the document state owns every node object it ever made. A node
// or list handed out is a shared_ptr that shares ownership of that state, so
// holding any node keeps its document alive and nothing forms a cycle.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

namespace xmlbinding {

using UnicodeString = std::string;

// ---- errors --------------------------------------------------------------

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// "Node "%s" not found", "Element "%s" does not contain a single text node",
// "ItemTag property is not initialized"
class EXMLDocError : public Exception {
 public:
  using Exception::Exception;
};
// "Interface not supported"
class EIntfCastError : public Exception {
 public:
  EIntfCastError() : Exception("Interface not supported") {}
};
// "List index out of bounds (%d)"
class EListError : public Exception {
 public:
  explicit EListError(long long index);
};
// "Argument out of range"
class EArgumentOutOfRangeException : public Exception {
 public:
  EArgumentOutOfRangeException() : Exception("Argument out of range") {}
};
// "Could not convert variant of type (Null) into type (OleStr)"
class EVariantTypeCastError : public Exception {
 public:
  using Exception::Exception;
};
// Document that cannot be parsed: reason, "\nLine: n\n", start of the line.
class EDOMParseError : public Exception {
 public:
  EDOMParseError(const std::string& reason, long line, const std::string& srcText);
  std::string Reason;
  long Line = 0;
  std::string SrcText;
};

// ---- options -------------------------------------------------------------

enum TXMLDocOption : unsigned {
  doNodeAutoCreate = 1u << 0,
  doNodeAutoIndent = 1u << 1,
  doAttrNull = 1u << 2,
  doAutoPrefix = 1u << 3,
  doNamespaceDecl = 1u << 4,
};
// Defaults of a document made by code.
constexpr unsigned kDefaultDocOptions = doNodeAutoCreate | doAttrNull | doAutoPrefix | doNamespaceDecl;

enum TNodeType { ntReserved, ntElement, ntAttribute, ntText, ntCData, ntEntityRef, ntEntity,
                 ntProcessingInstr, ntComment, ntDocument, ntDocType, ntDocFragment, ntNotation };

// What a typed read does with an element or attribute that the document lacks.
enum class AbsentPolicy {
  // The document's doNodeAutoCreate decides: on, the element or attribute is
  // appended empty and read; off, "Node "%s" not found".
  DocumentOptions,
  // Reads never change the document: an absent text reads empty, an absent
  // group reads as an empty detached group of its class. A write through a
  // detached group adds the missing chain of elements.
  EmptyGroup,
};

class IXMLNode;
class IXMLNodeList;
class IXMLNodeCollection;
class IXMLDocument;
class TXMLNode;
class TXMLNodeCollection;
struct DocState;
using IXMLNodePtr = std::shared_ptr<IXMLNode>;
using IXMLNodeListPtr = std::shared_ptr<IXMLNodeList>;
using IXMLNodeCollectionPtr = std::shared_ptr<IXMLNodeCollection>;
using IXMLDocumentPtr = std::shared_ptr<IXMLDocument>;

using NodeFactory = TXMLNode* (*)();
using ItemCheck = bool (*)(TXMLNode*);  // does a node object implement the item interface

// ---- interfaces ----------------------------------------------------------

// The general node interface, in the order of its operations.
class IXMLNode {
 public:
  virtual ~IXMLNode() = default;
  virtual UnicodeString Get_Attribute(const UnicodeString& name) = 0;  // empty when absent
  virtual IXMLNodeListPtr Get_AttributeNodes() = 0;
  virtual IXMLNodeListPtr Get_ChildNodes() = 0;
  virtual UnicodeString Get_ChildValue(const UnicodeString& name) = 0;
  // The list this node is an item of (its parent's list of that tag, or a
  // parent that is itself a collection); empty when it is no item.
  virtual IXMLNodeCollectionPtr Get_Collection() = 0;
  // The pugixml node (or attribute) underneath; empty for an absent group.
  // Code that changes the tree through it calls Resync afterwards.
  virtual pugi::xpath_node Get_DOMNode() = 0;
  virtual bool Get_HasChildNodes() = 0;
  virtual bool Get_IsTextElement() = 0;
  virtual UnicodeString Get_LocalName() = 0;
  virtual UnicodeString Get_NamespaceURI() = 0;
  virtual UnicodeString Get_NodeName() = 0;
  virtual TNodeType Get_NodeType() = 0;
  virtual std::optional<UnicodeString> Get_NodeValue() = 0;  // null for an element without text
  virtual IXMLDocumentPtr Get_OwnerDocument() = 0;
  virtual IXMLNodePtr Get_ParentNode() = 0;
  virtual UnicodeString Get_Prefix() = 0;
  // Read-only: the node's own flag, else its parent's (so a flag covers the
  // subtree). Every write and every creation on access then fails with
  // "Node is readonly" and leaves the document as it was.
  virtual bool Get_ReadOnly() = 0;
  virtual UnicodeString Get_Text() = 0;
  virtual UnicodeString Get_XML() = 0;
  virtual void SetAttribute(const UnicodeString& name, const UnicodeString& value) = 0;
  virtual void Set_ChildValue(const UnicodeString& name, const UnicodeString& value) = 0;
  virtual void Set_NodeValue(const UnicodeString& value) = 0;
  virtual void Set_ReadOnly(bool value) = 0;
  virtual void Set_Text(const UnicodeString& value) = 0;
  virtual IXMLNodePtr AddChild(const UnicodeString& tag) = 0;
  virtual IXMLNodePtr AddChild(const UnicodeString& tag, const UnicodeString& namespaceURI) = 0;
  // A copy outside the tree, of the same class, writable, owned by the same
  // document. The namespaces its names use stay declared on the copy. Deep:
  // with the children; otherwise the element and its attributes.
  virtual IXMLNodePtr CloneNode(bool deep) = 0;
  // xmlns:prefix="uri" (xmlns="uri" for an empty prefix) on this element.
  virtual void DeclareNamespace(const UnicodeString& prefix, const UnicodeString& namespaceURI) = 0;
  // The namespace in scope for a prefix or for the prefix of a qualified
  // name ("" stands for the default namespace); empty when undeclared.
  virtual UnicodeString FindNamespaceURI(const UnicodeString& tagOrPrefix) = 0;
  // The declaring attribute in scope for a namespace, nearest first; empty
  // when none declares it.
  virtual IXMLNodePtr FindNamespaceDecl(const UnicodeString& namespaceURI) = 0;
  // Attributes by local name in a namespace (an unprefixed attribute is in
  // no namespace); empty text when absent.
  virtual UnicodeString GetAttributeNS(const UnicodeString& name, const UnicodeString& namespaceURI) = 0;
  virtual bool HasAttribute(const UnicodeString& name) = 0;
  virtual bool HasAttribute(const UnicodeString& name, const UnicodeString& namespaceURI) = 0;
  virtual IXMLNodePtr NextSibling() = 0;
  // Adjacent text nodes of the subtree become one; empty ones go.
  virtual void Normalize() = 0;
  virtual IXMLNodePtr PreviousSibling() = 0;
  // Takes the subtree from the tree again after changes made through
  // Get_DOMNode: namespaces resolved anew, children wrapped anew, node
  // objects of removed nodes emptied.
  virtual void Resync() = 0;
  // Sets the attribute of that local name in the namespace, declaring the
  // name's prefix (or a new one) on this element when it is not in scope.
  virtual void SetAttributeNS(const UnicodeString& name, const UnicodeString& namespaceURI,
                              const UnicodeString& value) = 0;
  // XSL transformation of this node by a stylesheet node.
  virtual void TransformNode(const IXMLNodePtr& stylesheet, UnicodeString& output) = 0;
  virtual void TransformNode(const IXMLNodePtr& stylesheet, const IXMLDocumentPtr& output) = 0;
  // Not in the original interface: whether the node stands for an element
  // the document holds (false for the empty group of an absent element).
  virtual bool Get_Assigned() = 0;
};

class IXMLNodeList {
 public:
  virtual ~IXMLNodeList() = default;
  virtual int Get_Count() = 0;
  virtual IXMLNodePtr Get(int index) = 0;               // "List index out of bounds (%d)"
  virtual IXMLNodePtr Get_Node(const UnicodeString& name) = 0;  // by name; creates per document options
  virtual IXMLNodePtr FindNode(const UnicodeString& name) = 0;  // in the owner's namespace; never creates
  virtual IXMLNodePtr FindNode(const UnicodeString& name, const UnicodeString& namespaceURI) = 0;
  virtual IXMLNodePtr First() = 0;
  virtual IXMLNodePtr Last() = 0;
  virtual int IndexOf(const IXMLNodePtr& node) = 0;
};

class IXMLNodeCollection : public virtual IXMLNode {
 public:
  virtual int Get_Count() = 0;
  virtual IXMLNodePtr Get_Node(int index) = 0;
  virtual void Clear() = 0;
  virtual void Delete(int index) = 0;
  virtual int Remove(const IXMLNodePtr& node) = 0;
};

class IXMLDocument {
 public:
  virtual ~IXMLDocument() = default;
  virtual bool Get_Active() = 0;
  virtual void Set_Active(bool value) = 0;
  virtual unsigned Get_Options() = 0;
  virtual void Set_Options(unsigned options) = 0;
  virtual IXMLNodePtr Get_DocumentElement() = 0;
  virtual bool IsEmptyDoc() = 0;
  virtual void LoadFromFile(const std::string& fileName) = 0;
  virtual void LoadFromXML(std::string_view xml) = 0;
  // Text handed to an inactive document; parsed when it is activated, and
  // refused then if it holds no element (an empty text included).
  virtual void Set_XML(std::string_view xml) = 0;
  virtual UnicodeString Get_XML() = 0;  // serialised tree (an active document) or the pending text
  virtual void SaveToFile(const std::string& fileName) = 0;
  virtual IXMLNodePtr GetDocBinding(const UnicodeString& tag, NodeFactory factory,
                                    const UnicodeString& namespaceURI) = 0;
};

// ---- casts ---------------------------------------------------------------

template <class I, class From>
std::shared_ptr<I> Supports(const std::shared_ptr<From>& p) {
  return std::dynamic_pointer_cast<I>(p);
}
// The interface cast: fails with "Interface not supported"; an empty node
// gives an empty result.
template <class I, class From>
std::shared_ptr<I> IntfCast(const std::shared_ptr<From>& p) {
  if (!p) return nullptr;
  auto r = std::dynamic_pointer_cast<I>(p);
  if (!r) throw EIntfCastError();
  return r;
}

// ---- documents -----------------------------------------------------------

IXMLDocumentPtr NewXMLDocument();
IXMLDocumentPtr LoadXMLDocument(const std::string& fileName);
IXMLDocumentPtr LoadXMLData(std::string_view xml);

// Parses text the way documents do, with the guards of the loader (encoding,
// UTF-8, nesting depth). Throws EDOMParseError. usesPrefixes tells whether a
// name in a start tag has a prefix.
void ParseXMLText(pugi::xml_document& doc, std::string_view xml, bool* usesPrefixes = nullptr);
constexpr int kMaxXMLDepth = 256;

// ---- node classes --------------------------------------------------------

class TXMLNode : public virtual IXMLNode {
 public:
  TXMLNode() = default;
  TXMLNode(const TXMLNode&) = delete;
  TXMLNode& operator=(const TXMLNode&) = delete;
  ~TXMLNode() override;

  // IXMLNode
  UnicodeString Get_Attribute(const UnicodeString& name) override;
  IXMLNodeListPtr Get_AttributeNodes() override;
  IXMLNodeListPtr Get_ChildNodes() override;
  UnicodeString Get_ChildValue(const UnicodeString& name) override;
  IXMLNodeCollectionPtr Get_Collection() override;
  pugi::xpath_node Get_DOMNode() override;
  bool Get_HasChildNodes() override;
  bool Get_IsTextElement() override;
  UnicodeString Get_LocalName() override;
  UnicodeString Get_NamespaceURI() override;
  UnicodeString Get_NodeName() override;
  TNodeType Get_NodeType() override;
  std::optional<UnicodeString> Get_NodeValue() override;
  IXMLDocumentPtr Get_OwnerDocument() override;
  IXMLNodePtr Get_ParentNode() override;
  UnicodeString Get_Prefix() override;
  bool Get_ReadOnly() override;
  UnicodeString Get_Text() override;
  UnicodeString Get_XML() override;
  void SetAttribute(const UnicodeString& name, const UnicodeString& value) override;
  void Set_ChildValue(const UnicodeString& name, const UnicodeString& value) override;
  void Set_NodeValue(const UnicodeString& value) override;
  void Set_ReadOnly(bool value) override;
  void Set_Text(const UnicodeString& value) override;
  IXMLNodePtr AddChild(const UnicodeString& tag) override;
  IXMLNodePtr AddChild(const UnicodeString& tag, const UnicodeString& namespaceURI) override;
  IXMLNodePtr CloneNode(bool deep) override;
  void DeclareNamespace(const UnicodeString& prefix, const UnicodeString& namespaceURI) override;
  UnicodeString FindNamespaceURI(const UnicodeString& tagOrPrefix) override;
  IXMLNodePtr FindNamespaceDecl(const UnicodeString& namespaceURI) override;
  UnicodeString GetAttributeNS(const UnicodeString& name, const UnicodeString& namespaceURI) override;
  bool HasAttribute(const UnicodeString& name) override;
  bool HasAttribute(const UnicodeString& name, const UnicodeString& namespaceURI) override;
  IXMLNodePtr NextSibling() override;
  void Normalize() override;
  IXMLNodePtr PreviousSibling() override;
  void Resync() override;
  void SetAttributeNS(const UnicodeString& name, const UnicodeString& namespaceURI,
                      const UnicodeString& value) override;
  void TransformNode(const IXMLNodePtr& stylesheet, UnicodeString& output) override;
  void TransformNode(const IXMLNodePtr& stylesheet, const IXMLDocumentPtr& output) override;
  bool Get_Assigned() override { return static_cast<bool>(node_); }

  // Registration of the class for child elements of this node; an empty
  // namespace means this node's own. A repeated tag and namespace replaces
  // the earlier class, and the node's wrapped children are made anew.
  void RegisterChildNode(std::string_view tag, NodeFactory factory, std::string_view namespaceURI = {});
  // A list over this node's children with the item tag (owned by this node).
  TXMLNodeCollection* CreateCollection(NodeFactory listFactory, ItemCheck itemInterface,
                                       std::string_view itemTag, std::string_view itemNamespace = {});
  // Runs once, right after the runtime made the object and before it is used.
  virtual void AfterConstruction() {}

  pugi::xml_node DomNode() const { return node_; }
  const char* NamespaceURI() const { return ns_; }

 protected:
  // Typed member access used by the generated classes.
  UnicodeString ChildText(std::string_view tag);
  void SetChildText(std::string_view tag, const UnicodeString& value);
  UnicodeString AttrText(std::string_view name);
  void SetAttr(std::string_view name, const UnicodeString& value);
  template <class I>
  std::shared_ptr<I> ChildNodeAs(std::string_view tag) {
    return IntfCast<I>(ChildNode(tag));
  }
  template <class I>
  std::shared_ptr<I> Share(I* p) const {
    return std::shared_ptr<I>(SharedState(), p);
  }
  std::shared_ptr<DocState> SharedState() const;
  void SetAbsentPolicy(AbsentPolicy p) { policy_ = p; }

 public:  // runtime internals shared with the document and list classes
  IXMLNodePtr ChildNode(std::string_view tag);
  struct Registration {
    std::string tag;
    const char* ns;  // interned
    NodeFactory factory;
  };
  NodeFactory ClassFor(pugi::xml_node child, const char* childNs) const;
  NodeFactory ClassForTag(std::string_view tag) const;
  pugi::xml_node FindChildElement(std::string_view tag, const char* ns) const;
  pugi::xml_node CreateChildElement(std::string_view tag, pugi::xml_node before = {});
  TXMLNode* WrapChild(pugi::xml_node child);
  void Materialize();
  bool AutoCreate() const;
  IXMLNodePtr ShareNode(TXMLNode* n) const;

  DocState* doc_ = nullptr;
  pugi::xml_node node_;
  const char* ns_ = "";             // interned in the document state
  TXMLNode* parent_ = nullptr;     // wrapper of the parent element
  std::string detachedTag_;        // for an empty group: its tag under parent_
  AbsentPolicy policy_ = AbsentPolicy::DocumentOptions;
  std::vector<Registration> registrations_;
  std::vector<std::unique_ptr<TXMLNodeCollection>> collections_;
  std::vector<std::pair<std::string, TXMLNode*>> detachedChildren_;
  pugi::xml_attribute attr_;       // set for the node object of an attribute
  bool childrenWrapped_ = false;
  NodeFactory factory_ = nullptr;  // the class the object was made of (for copies)
  std::optional<bool> readOnly_;   // own flag; unset: the parent's (or host's) decides
  bool copy_ = false;              // part of a copy outside the tree (CloneNode)

  // "Node is readonly" when this node, or the nearest flagged ancestor, is read-only.
  void CheckWritable() const;
  // The element whose namespace declarations are in scope for this node.
  pugi::xml_node ScopeElement() const;
  pugi::xml_attribute FindAttrNS(std::string_view name, std::string_view namespaceURI) const;
  // The element's namespace resolved again; children wrapped anew.
  void RefreshNamespace();
  void ForgetDescendantWrappers();
};

// A list over the children of a hosting element that carry the item tag and
// whose node objects implement the item interface. A list child is a second
// view of its owner's element; an element-collection class wraps its own.
class TXMLNodeCollection : public TXMLNode, public virtual IXMLNodeCollection {
 public:
  int Get_Count() override;
  IXMLNodePtr Get_Node(int index) override;
  void Clear() override;
  void Delete(int index) override;
  int Remove(const IXMLNodePtr& node) override;

  void SetItemTag(std::string_view tag) { itemTag_ = tag; }
  void SetItemInterface(ItemCheck check) { itemCheck_ = check; }
  const std::string& ItemTag() const { return itemTag_; }
  void AfterConstruction() override;

 protected:
  // Item as a node object, "List index out of bounds (%d)" outside 0..Count-1.
  TXMLNode* ItemNode(int index);
  IXMLNodePtr ItemPtr(int index) { return ShareNode(ItemNode(index)); }
  // New item element at a position among all child nodes of the host
  // (-1: appended), bound by the host's registrations.
  TXMLNode* AddItem(int index);
  // Text items: the item element's text, or its value (null when empty).
  UnicodeString ItemText(int index);
  UnicodeString ItemValueText(int index);
  TXMLNode* AddTextItem(int index, const UnicodeString& text);

 public:
  TXMLNode* host_ = nullptr;  // the node whose children are the items (this, for an element collection)
  std::string itemTag_;
  const char* itemNs_ = "";
  ItemCheck itemCheck_ = nullptr;
  std::vector<TXMLNode*> items_;
  std::uint64_t itemsVersion_ = ~std::uint64_t{0};
  void RefreshItems();
};

// Helpers for the generated classes.
template <class I>
bool Implements(TXMLNode* n) {
  return dynamic_cast<I*>(n) != nullptr;
}
template <class T>
TXMLNode* MakeNode() {
  return new T();
}

}  // namespace xmlbinding

// ---- description of the generated classes ---------------------------------
// Each generated unit carries a table of its classes and members, in the
// order of the interface's operations, so tests can hold it against the schema.
namespace xmlbinding {
enum class MemberKind { Attribute, Text, Node, List, TextList, Items, TextItems };
struct MemberMeta {
  const char* name;      // XML name
  MemberKind kind;
  const char* type;      // class suffix of a node, list item or collection item ("" otherwise)
  bool departsFromSchemaOrder;
};
struct ClassMeta {
  const char* name;      // class suffix: TXML<name>, IXML<name>
  const char* xsdPath;   // schema type or path ("TNFe/infNFe"), "" for list classes
  const MemberMeta* members;
  int memberCount;
  int ownOperations;     // operations of the interface beyond IXMLNode / IXMLNodeCollection
  bool isList;           // a list class over its owner's children
};
}  // namespace xmlbinding
