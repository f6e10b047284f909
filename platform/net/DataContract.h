#pragma once
// Data-contract records of SOAP services as data: a registry of record, array
// and enumeration types (XML name, namespace, members in wire order) and one
// table-driven writer and reader of record values. Generated record classes
// are thin setters and getters over `Record`'s slots.
//
// Wire rules: only members whose flag is set are written (required members
// always); empty text is an element without text; a record, decimal,
// date-time or any-type member without a value is written nil; an array
// without items is an element without children. Members are written in the
// namespace of the record that declares them, array items in the namespace of
// the array type. Reading matches elements by local name and ignores elements
// the record does not know; a nil or absent record reads as none.
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <type_traits>
#include <variant>
#include <vector>

namespace net::contract {

enum class Kind : std::uint8_t {
  Text,      // xs:string
  Int,       // xs:int
  Long,      // xs:long
  Boolean,   // xs:boolean
  Double,    // xs:double
  Decimal,   // xs:decimal, exact
  DateTime,  // xs:dateTime
  AnyType,   // xs:anyType holding a simple value
  Base64,    // xs:base64Binary (streams)
  Record,
  Array,
  Enum,
  Short,         // xs:short, held as a 32-bit integer within 16-bit range
  UnsignedByte,  // xs:unsignedByte, held as a 32-bit integer from 0 to 255
};

// A reply value that does not read, a description that does not resolve, or
// a value of the wrong kind for its member.
class ContractError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// An exact xs:decimal, kept as its digits (never through a binary double).
class Decimal {
public:
  // The xs:decimal lexical form ("-12.50", ".5", "+3"); none when it is not one.
  static std::optional<Decimal> Parse(std::string_view text);
  // unscaled × 10^-scale: (1005, 3) is "1.005".
  static Decimal FromScaled(std::int64_t unscaled, int scale);
  // A field's value at its declared scale, rounded in decimal as the database
  // layer rounds: (1.005, 3) is "1.005", (2.675, 2) "2.68".
  static Decimal FromValue(double value, int scale);
  const std::string& text() const { return text_; }
  bool operator==(const Decimal&) const = default;

private:
  std::string text_ = "0";
};

// An xs:dateTime, kept as its text once its form is checked.
class DateTime {
public:
  static std::optional<DateTime> Parse(std::string_view text);
  static DateTime FromParts(int year, int month, int day, int hour, int minute, int second);
  const std::string& text() const { return text_; }
  bool operator==(const DateTime&) const = default;

private:
  std::string text_;
};

// A simple value of an xs:anyType member: its XML Schema type's local name
// ("string", "int", "decimal" …) and its text.
struct AnyValue {
  std::string type = "string";
  std::string text;
  bool operator==(const AnyValue&) const = default;
};

struct Bytes {
  std::string data;
  bool operator==(const Bytes&) const = default;
};

struct EnumValue {
  int index = 0;  // position of the value in its enumeration
  bool operator==(const EnumValue&) const = default;
};

class Record;
struct Array;
struct RecordType;
struct ArrayType;
struct EnumType;

using Value = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, bool, double, Decimal, DateTime,
                           AnyValue, Bytes, EnumValue, std::unique_ptr<Record>, std::unique_ptr<Array>>;

// A member in wire order, or an operation's parameter. typeNamespace and
// typeName name a record, array or enumeration type; itemElement is the
// element of an array's items (empty: the array type's own).
struct Member {
  std::string element{};
  Kind kind = Kind::Text;
  bool optional = true;
  bool nillable = false;
  std::string typeNamespace{};
  std::string typeName{};
  std::string itemElement{};
  // An array member whose items stand one by one as elements of the member's
  // name right under the record, without a wrapper (an unbounded sequence).
  bool repeated = false;
  // The namespace of the record type that declares the member when that is a
  // base of the record holding it (a derived contract keeps its base's
  // members first, each in its base's namespace); empty: the holder's own.
  std::string ns = {};
  // Filled by Registry::Resolve.
  const RecordType* record = nullptr;
  const ArrayType* array = nullptr;
  const EnumType* enumeration = nullptr;
};

struct RecordType {
  std::string ns{};
  std::string xmlName{};
  std::string className{};
  std::string twinClass{};  // class of the global element of that name (empty: none)
  std::vector<Member> members{};
  // Members written without a namespace (a schema whose element form is
  // unqualified); read by local name as always.
  bool unqualified = false;
  std::unordered_map<std::string, std::size_t> byElement{};  // filled by Resolve
  // Index of a member by element name; throws ContractError when unknown.
  std::size_t IndexOf(std::string_view element) const;
};

struct ArrayType {
  std::string ns{};
  std::string xmlName{};
  std::string className{};
  Kind itemKind = Kind::Text;
  std::string itemTypeNamespace{};  // record or enumeration items
  std::string itemTypeName{};
  std::string itemElement{};  // the items' element unless the member names another
  const RecordType* itemRecord = nullptr;
  const EnumType* itemEnum = nullptr;
};

struct EnumType {
  std::string ns;
  std::string xmlName;
  std::vector<std::string> values;  // names in order, UTF-8
  int Find(std::string_view name) const;  // -1 when not a value
};

// The types of a service (or of several: types are keyed by namespace and XML
// name). Built once; references handed out stay valid while it lives.
class Registry {
public:
  const RecordType& AddRecord(RecordType type);
  const ArrayType& AddArray(ArrayType type);
  const EnumType& AddEnum(EnumType type);
  // Links members and array items to their types; throws ContractError naming
  // a type that is not registered or a member kind that does not fit it.
  void Resolve();
  void Resolve(Member& member) const;

  const RecordType* FindRecord(std::string_view ns, std::string_view xmlName) const;
  const ArrayType* FindArray(std::string_view ns, std::string_view xmlName) const;
  const EnumType* FindEnum(std::string_view ns, std::string_view xmlName) const;
  // Global elements: every record's XML name in its namespace (its twin).
  bool HasGlobalElement(std::string_view ns, std::string_view name) const;

  // In registration order.
  const std::vector<std::unique_ptr<RecordType>>& records() const { return records_; }
  const std::vector<std::unique_ptr<ArrayType>>& arrays() const { return arrays_; }
  const std::vector<std::unique_ptr<EnumType>>& enums() const { return enums_; }

private:
  static std::string Key(std::string_view ns, std::string_view name);
  std::vector<std::unique_ptr<RecordType>> records_;
  std::vector<std::unique_ptr<ArrayType>> arrays_;
  std::vector<std::unique_ptr<EnumType>> enums_;
  std::map<std::string, const RecordType*, std::less<>> recordByKey_;
  std::map<std::string, const ArrayType*, std::less<>> arrayByKey_;
  std::map<std::string, const EnumType*, std::less<>> enumByKey_;
};

// A record value: one slot and one specified flag per member. Setting a slot
// sets its flag, which is never cleared. The record owns what its slots hold.
class Record {
public:
  explicit Record(const RecordType& type);
  const RecordType& type() const { return *type_; }

  void Set(std::size_t index, Value value);
  const Value& Get(std::size_t index) const { return values_.at(index); }
  bool Specified(std::size_t index) const { return specified_.at(index); }

  void Set(std::string_view element, Value value) { Set(type_->IndexOf(element), std::move(value)); }
  const Value& Get(std::string_view element) const { return Get(type_->IndexOf(element)); }
  bool Specified(std::string_view element) const { return Specified(type_->IndexOf(element)); }

private:
  const RecordType* type_;
  std::vector<Value> values_;
  std::vector<bool> specified_;
};

struct Array {
  std::vector<Value> items;
};

// Writes `value` as the element `element` of namespace `ns` under `parent`,
// whose default namespace in scope is `parentDefaultNs`, by the member's kind
// and types (a record parameter, a record member, an array …). The instance
// namespace is declared on the element unless `parent` has it in scope.
void WriteElement(pugi::xml_node parent, std::string_view parentDefaultNs, std::string_view ns, const Member& member,
                  const Value& value);

// The parameters of an operation, in order, under its wrapper element (whose
// default namespace is the service namespace).
struct Parameter {
  Member member;
  const Value* value;
};
void WriteParameters(pugi::xml_node operation, std::string_view serviceNamespace, const std::vector<Parameter>& params);

// The record an element holds; none when the element is absent or nil.
// Throws ContractError naming the element of a number, enumeration name,
// decimal or date-time that does not read.
std::unique_ptr<Record> ReadRecord(pugi::xml_node element, const RecordType& type);

// ---- generated record classes -------------------------------------------------
//
// A generated class is a handle on one record: it owns a record of its own
// (created unset, or taken over from a reply) or views a record that another
// record owns (what a getter of a sub-record or an array returns). A setter
// takes over the record of an owning handle; a view cannot be put anywhere
// else, so one record never stands in two places.

struct View {
  Record* record = nullptr;
};

class Handle {
public:
  explicit operator bool() const { return r_ != nullptr; }
  bool owns() const { return own_ != nullptr; }
  // The record; throws ContractError for an empty handle.
  Record& record();
  const Record& record() const;
  const Record* get() const { return r_; }
  // What a setter stores: the owned record (none for an empty handle). Throws
  // ContractError for a view.
  std::unique_ptr<Record> release();

protected:
  explicit Handle(const RecordType& type) : own_(std::make_unique<Record>(type)), r_(own_.get()) {}
  explicit Handle(std::unique_ptr<Record> r) : own_(std::move(r)), r_(own_.get()) {}
  explicit Handle(View v) : r_(v.record) {}
  Handle(Handle&& o) noexcept : own_(std::move(o.own_)), r_(o.r_) { o.r_ = nullptr; }
  Handle& operator=(Handle&& o) noexcept {
    own_ = std::move(o.own_);
    r_ = o.r_;
    o.r_ = nullptr;
    return *this;
  }
  ~Handle() = default;

private:
  std::unique_ptr<Record> own_;
  Record* r_ = nullptr;
};

// Typed reads of a slot: a slot never set reads as its type's empty value.
std::string GetText(const Record& r, std::size_t i);
int GetInt(const Record& r, std::size_t i);
std::int16_t GetShort(const Record& r, std::size_t i);
std::uint8_t GetUnsignedByte(const Record& r, std::size_t i);
std::int64_t GetLong(const Record& r, std::size_t i);
bool GetBoolean(const Record& r, std::size_t i);
double GetDouble(const Record& r, std::size_t i);
std::optional<Decimal> GetDecimal(const Record& r, std::size_t i);
std::optional<DateTime> GetDateTime(const Record& r, std::size_t i);
std::optional<AnyValue> GetAny(const Record& r, std::size_t i);
Bytes GetBytes(const Record& r, std::size_t i);
int GetEnum(const Record& r, std::size_t i);
View GetRecord(const Record& r, std::size_t i);
const Array* GetArray(const Record& r, std::size_t i);

template <class T>
Value Optional(const std::optional<T>& v) {
  return v ? Value(*v) : Value();
}

// Items of an array slot, as views (records) or values.
template <class T>
std::vector<T> RecordItems(const Record& r, std::size_t i) {
  std::vector<T> out;
  if (const Array* a = GetArray(r, i))
    for (const Value& v : a->items)
      if (const auto* p = std::get_if<std::unique_ptr<Record>>(&v)) out.push_back(T(View{p->get()}));
  return out;
}
template <class T>
std::vector<T> SimpleItems(const Record& r, std::size_t i) {
  std::vector<T> out;
  if (const Array* a = GetArray(r, i))
    for (const Value& v : a->items) {
      if constexpr (std::is_same_v<T, int>) {
        out.push_back(std::holds_alternative<std::int32_t>(v) ? std::get<std::int32_t>(v) : 0);
      } else if constexpr (std::is_enum_v<T>) {
        out.push_back(static_cast<T>(std::holds_alternative<EnumValue>(v) ? std::get<EnumValue>(v).index : 0));
      } else {
        out.push_back(std::holds_alternative<T>(v) ? std::get<T>(v) : T{});
      }
    }
  return out;
}
// An array value of records taken over from owning handles, or of values.
template <class T>
std::unique_ptr<Array> ArrayOfRecords(std::vector<T> items) {
  auto a = std::make_unique<Array>();
  for (T& h : items) a->items.emplace_back(h.release());
  return a;
}
template <class T>
std::unique_ptr<Array> ArrayOfValues(const std::vector<T>& items) {
  auto a = std::make_unique<Array>();
  for (const T& v : items) {
    if constexpr (std::is_same_v<T, int>) {
      a->items.emplace_back(std::int32_t{v});
    } else if constexpr (std::is_enum_v<T>) {
      a->items.emplace_back(EnumValue{static_cast<int>(v)});
    } else {
      a->items.emplace_back(v);
    }
  }
  return a;
}

// A parameter value that lends the caller's records to the writer for one
// call and gives them back, whatever happens: arguments stay the caller's.
class Lent {
public:
  explicit Lent(const Handle& h);
  template <class T>
  explicit Lent(const std::vector<T>& items) {
    auto a = std::make_unique<Array>();
    a->items.reserve(items.size());  // no throw once records are lent
    for (const T& h : items) a->items.emplace_back(std::unique_ptr<Record>(const_cast<Record*>(h.get())));
    value = std::move(a);
  }
  Lent(const Lent&) = delete;
  Lent& operator=(const Lent&) = delete;
  ~Lent();
  Value value;
};

// The registration of a service interface: its namespace and encoding, the
// SOAPAction of an operation (prefix + name), the operations in interface
// order, the WSDL service and port, and its text types.
struct Interface {
  std::string name;
  std::string serviceNamespace;
  std::string encoding = "utf-8";
  std::string soapActionPrefix;
  std::string service;
  std::string port;
  std::vector<std::string> operations;
  std::vector<std::string> textTypes;
  std::string SoapAction(std::string_view operation) const { return soapActionPrefix + std::string(operation); }
};

}  // namespace net::contract

namespace net {
class SoapClient;
}

namespace net::contract {

// One wrapped document-style call of an operation of `service`: the
// parameters written under the operation element, the result read as a
// record of `result` (none when the reply's result is absent or nil).
std::unique_ptr<Record> CallOperation(const SoapClient& transport, const Interface& service, const std::string& operation,
                                      const std::vector<Parameter>& params, const RecordType& result);

}  // namespace net::contract
