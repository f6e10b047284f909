#include "platform/net/DataContract.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/db/OracleFunctions.h"
#include "platform/net/Soap.h"

namespace net::contract {

// ---- values -------------------------------------------------------------

namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }

bool Digitos(std::string_view s, size_t& i, size_t n) {
  for (size_t k = 0; k < n; ++k, ++i)
    if (i >= s.size() || !Digito(s[i])) return false;
  return true;
}

// XML Schema collapses white space around simple values.
std::string_view Apara(std::string_view s) {
  auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && branco(s.front())) s.remove_prefix(1);
  while (!s.empty() && branco(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  text = Apara(text);
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t inteiros = 0, fracao = 0;
  while (i < text.size() && Digito(text[i])) ++i, ++inteiros;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && Digito(text[i])) ++i, ++fracao;
  }
  if (i != text.size() || inteiros + fracao == 0) return std::nullopt;
  Decimal d;
  d.text_ = std::string(text);
  return d;
}

Decimal Decimal::FromScaled(std::int64_t unscaled, int scale) {
  const bool negativo = unscaled < 0;
  // Through unsigned: the most negative value has no positive twin.
  std::uint64_t m = negativo ? 0 - static_cast<std::uint64_t>(unscaled) : static_cast<std::uint64_t>(unscaled);
  std::string digitos = std::to_string(m);
  if (scale > 0) {
    if (digitos.size() <= static_cast<size_t>(scale)) digitos.insert(0, static_cast<size_t>(scale) + 1 - digitos.size(), '0');
    digitos.insert(digitos.size() - static_cast<size_t>(scale), ".");
  } else if (scale < 0 && m != 0) {
    digitos.append(static_cast<size_t>(-scale), '0');
  }
  Decimal d;
  d.text_ = (negativo ? "-" : "") + digitos;
  return d;
}

Decimal Decimal::FromValue(double value, int scale) {
  if (!std::isfinite(value)) throw ContractError("Um valor decimal não pode ser infinito nem indefinido.");
  Decimal d;
  d.text_ = db::DecimalRoundText(value, scale < 0 ? 0 : scale);
  return d;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  text = Apara(text);
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  auto c = [&](char ch) { return i < text.size() && text[i++] == ch; };
  if (!Digitos(text, i, 4)) return std::nullopt;
  while (i < text.size() && Digito(text[i])) ++i;  // years past 9999
  if (!(c('-') && Digitos(text, i, 2) && c('-') && Digitos(text, i, 2) && c('T') && Digitos(text, i, 2) && c(':') &&
        Digitos(text, i, 2) && c(':') && Digitos(text, i, 2)))
    return std::nullopt;
  if (i < text.size() && text[i] == '.') {
    ++i;
    const size_t ini = i;
    while (i < text.size() && Digito(text[i])) ++i;
    if (i == ini) return std::nullopt;
  }
  if (i < text.size()) {
    if (text[i] == 'Z') {
      ++i;
    } else if (text[i] == '+' || text[i] == '-') {
      ++i;
      if (!(Digitos(text, i, 2) && c(':') && Digitos(text, i, 2))) return std::nullopt;
    }
  }
  if (i != text.size()) return std::nullopt;
  auto num = [&](size_t p, size_t n) { return std::stoi(std::string(text.substr(p, n))); };
  const size_t base = text[0] == '-' ? text.find('-', 1) - 4 : text.find('-') - 4;
  const int mes = num(base + 5, 2), dia = num(base + 8, 2), hora = num(base + 11, 2), min = num(base + 14, 2),
            seg = num(base + 17, 2);
  if (mes < 1 || mes > 12 || dia < 1 || dia > 31 || hora > 24 || min > 59 || seg > 59) return std::nullopt;
  DateTime d;
  d.text_ = std::string(text);
  return d;
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  auto d = Parse(buf);
  if (!d) throw ContractError(std::string("Data e hora inválida: ") + buf);
  return *d;
}

// ---- types ----------------------------------------------------------------

std::size_t RecordType::IndexOf(std::string_view element) const {
  const auto it = byElement.find(std::string(element));
  if (it == byElement.end()) throw ContractError("O registro " + xmlName + " não tem o elemento " + std::string(element) + ".");
  return it->second;
}

int EnumType::Find(std::string_view name) const {
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i] == name) return static_cast<int>(i);
  return -1;
}

std::string Registry::Key(std::string_view ns, std::string_view name) {
  std::string k(ns);
  k += '\n';
  k += name;
  return k;
}

const RecordType& Registry::AddRecord(RecordType type) {
  const std::string k = Key(type.ns, type.xmlName);
  if (recordByKey_.count(k)) throw ContractError("Registro " + type.xmlName + " registrado duas vezes em " + type.ns + ".");
  type.byElement.clear();
  for (size_t i = 0; i < type.members.size(); ++i) type.byElement.emplace(type.members[i].element, i);
  records_.push_back(std::make_unique<RecordType>(std::move(type)));
  recordByKey_.emplace(k, records_.back().get());
  return *records_.back();
}

const ArrayType& Registry::AddArray(ArrayType type) {
  const std::string k = Key(type.ns, type.xmlName);
  if (arrayByKey_.count(k)) throw ContractError("Lista " + type.xmlName + " registrada duas vezes em " + type.ns + ".");
  arrays_.push_back(std::make_unique<ArrayType>(std::move(type)));
  arrayByKey_.emplace(k, arrays_.back().get());
  return *arrays_.back();
}

const EnumType& Registry::AddEnum(EnumType type) {
  const std::string k = Key(type.ns, type.xmlName);
  if (enumByKey_.count(k)) throw ContractError("Enumeração " + type.xmlName + " registrada duas vezes em " + type.ns + ".");
  enums_.push_back(std::make_unique<EnumType>(std::move(type)));
  enumByKey_.emplace(k, enums_.back().get());
  return *enums_.back();
}

const RecordType* Registry::FindRecord(std::string_view ns, std::string_view xmlName) const {
  const auto it = recordByKey_.find(Key(ns, xmlName));
  return it == recordByKey_.end() ? nullptr : it->second;
}
const ArrayType* Registry::FindArray(std::string_view ns, std::string_view xmlName) const {
  const auto it = arrayByKey_.find(Key(ns, xmlName));
  return it == arrayByKey_.end() ? nullptr : it->second;
}
const EnumType* Registry::FindEnum(std::string_view ns, std::string_view xmlName) const {
  const auto it = enumByKey_.find(Key(ns, xmlName));
  return it == enumByKey_.end() ? nullptr : it->second;
}
bool Registry::HasGlobalElement(std::string_view ns, std::string_view name) const { return FindRecord(ns, name) != nullptr; }

void Registry::Resolve(Member& m) const {
  auto falta = [&](const char* que) {
    return ContractError(std::string(que) + " " + m.typeName + " de " + m.typeNamespace + " (elemento " + m.element +
                         ") não está registrado.");
  };
  switch (m.kind) {
    case Kind::Record:
      if (!(m.record = FindRecord(m.typeNamespace, m.typeName))) throw falta("O registro");
      break;
    case Kind::Array:
      if (!(m.array = FindArray(m.typeNamespace, m.typeName))) throw falta("A lista");
      break;
    case Kind::Enum:
      if (!(m.enumeration = FindEnum(m.typeNamespace, m.typeName))) throw falta("A enumeração");
      break;
    default:
      break;
  }
}

void Registry::Resolve() {
  for (auto& a : arrays_) {
    if (a->itemKind == Kind::Record && !(a->itemRecord = FindRecord(a->itemTypeNamespace, a->itemTypeName)))
      throw ContractError("O registro " + a->itemTypeName + " dos itens de " + a->xmlName + " não está registrado.");
    if (a->itemKind == Kind::Enum && !(a->itemEnum = FindEnum(a->itemTypeNamespace, a->itemTypeName)))
      throw ContractError("A enumeração " + a->itemTypeName + " dos itens de " + a->xmlName + " não está registrada.");
    if (a->itemKind == Kind::Array) throw ContractError("A lista " + a->xmlName + " não pode conter listas.");
  }
  for (auto& r : records_)
    for (Member& m : r->members) Resolve(m);
}

// ---- records ----------------------------------------------------------------

namespace {

// Whether a value's alternative fits a kind (none fits every kind).
bool Cabe(Kind k, const Value& v) {
  switch (v.index()) {
    case 0: return true;
    case 1: return k == Kind::Text;
    case 2: return k == Kind::Int || k == Kind::Short || k == Kind::UnsignedByte;
    case 3: return k == Kind::Long;
    case 4: return k == Kind::Boolean;
    case 5: return k == Kind::Double;
    case 6: return k == Kind::Decimal;
    case 7: return k == Kind::DateTime;
    case 8: return k == Kind::AnyType;
    case 9: return k == Kind::Base64;
    case 10: return k == Kind::Enum;
    case 11: return k == Kind::Record;
    case 12: return k == Kind::Array;
  }
  return false;
}

}  // namespace

Record::Record(const RecordType& type) : type_(&type), values_(type.members.size()), specified_(type.members.size()) {}

void Record::Set(std::size_t index, Value value) {
  const Member& m = type_->members.at(index);
  if (!Cabe(m.kind, value)) throw ContractError("Valor de outro tipo para o elemento " + m.element + " de " + type_->xmlName + ".");
  // A record of the same contract registered by another module's registry
  // (same namespace and XML name: one wire form) fits too.
  if (const auto* r = std::get_if<std::unique_ptr<Record>>(&value);
      r && *r && m.record && &(*r)->type() != m.record &&
      ((*r)->type().ns != m.record->ns || (*r)->type().xmlName != m.record->xmlName))
    throw ContractError("Registro " + (*r)->type().xmlName + " no elemento " + m.element + ", que leva " + m.record->xmlName + ".");
  if (const auto* n = std::get_if<std::int32_t>(&value);
      n && ((m.kind == Kind::Short && (*n < INT16_MIN || *n > INT16_MAX)) || (m.kind == Kind::UnsignedByte && (*n < 0 || *n > UINT8_MAX))))
    throw ContractError("Valor " + std::to_string(*n) + " fora do intervalo do elemento " + m.element + " de " + type_->xmlName + ".");
  values_[index] = std::move(value);
  specified_[index] = true;
}

// ---- writer -----------------------------------------------------------------

namespace {

std::string Numero(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

bool XsiEmEscopo(pugi::xml_node n) {
  for (; n && n.type() == pugi::node_element; n = n.parent())
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
      if (std::string_view(a.name()) == "xmlns:xsi") return std::string_view(a.value()) == kXsiNamespace;
  return false;
}

struct Escrita {
  // The element `local` of namespace `ns` under `parent` (default namespace
  // `padrao`), whose children are in `conteudo`; returns it and the default
  // namespace its children see.
  static pugi::xml_node Elemento(pugi::xml_node parent, std::string_view padrao, std::string_view local,
                                 std::string_view ns, std::string_view conteudo, std::string& padraoFilhos) {
    pugi::xml_node e;
    if (conteudo == ns || conteudo.empty()) {
      e = parent.append_child(std::string(local).c_str());
      if (ns != padrao) e.append_attribute("xmlns") = std::string(ns).c_str();
      padraoFilhos = std::string(ns);
    } else {
      // The element keeps its own namespace by a prefix; its children get theirs as the default.
      e = parent.append_child(("q:" + std::string(local)).c_str());
      e.append_attribute("xmlns:q") = std::string(ns).c_str();
      e.append_attribute("xmlns") = std::string(conteudo).c_str();
      padraoFilhos = std::string(conteudo);
    }
    return e;
  }

  static void Nil(pugi::xml_node e) { e.append_attribute("xsi:nil") = "true"; }

  // The namespace a record's members are written in.
  static std::string_view Membros(const RecordType& t) { return t.unqualified ? std::string_view{} : std::string_view(t.ns); }

  static void Registro(pugi::xml_node e, const std::string& padrao, const Record& r) {
    const RecordType& t = r.type();
    for (size_t i = 0; i < t.members.size(); ++i) {
      const Member& m = t.members[i];
      if (m.optional && !r.Specified(i)) continue;
      Valor(e, padrao, t.unqualified || m.ns.empty() ? Membros(t) : std::string_view(m.ns), m, r.Get(i));
    }
  }

  static void Simples(pugi::xml_node e, Kind k, const EnumType* en, const Value& v, const std::string& elemento) {
    switch (k) {
      case Kind::Text:
        if (const auto* s = std::get_if<std::string>(&v); s && !s->empty()) e.text() = s->c_str();
        break;
      case Kind::Int:
      case Kind::Short:
      case Kind::UnsignedByte:
        e.text() = std::to_string(std::holds_alternative<std::int32_t>(v) ? std::get<std::int32_t>(v) : 0).c_str();
        break;
      case Kind::Long:
        e.text() = std::to_string(std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : 0).c_str();
        break;
      case Kind::Boolean:
        e.text() = std::holds_alternative<bool>(v) && std::get<bool>(v) ? "true" : "false";
        break;
      case Kind::Double:
        e.text() = Numero(std::holds_alternative<double>(v) ? std::get<double>(v) : 0.0).c_str();
        break;
      case Kind::Base64:
        if (const auto* b = std::get_if<Bytes>(&v))
          e.text() = QByteArray::fromRawData(b->data.data(), static_cast<qsizetype>(b->data.size())).toBase64().constData();
        break;
      case Kind::Enum: {
        const int i = std::holds_alternative<EnumValue>(v) ? std::get<EnumValue>(v).index : 0;
        if (!en || i < 0 || static_cast<size_t>(i) >= en->values.size())
          throw ContractError("Valor fora da enumeração no elemento " + elemento + ".");
        e.text() = en->values[static_cast<size_t>(i)].c_str();
        break;
      }
      default:
        break;
    }
  }

  static void Valor(pugi::xml_node parent, std::string_view padrao, std::string_view ns, const Member& m, const Value& v) {
    if (!Cabe(m.kind, v)) throw ContractError("Valor de outro tipo para o elemento " + m.element + ".");
    std::string filhos;
    switch (m.kind) {
      case Kind::Record: {
        if (!m.record) throw ContractError("O elemento " + m.element + " não tem registro resolvido.");
        const auto* r = std::get_if<std::unique_ptr<Record>>(&v);
        if (!r || !*r) {
          Nil(Elemento(parent, padrao, m.element, ns, {}, filhos));
        } else {
          pugi::xml_node e = Elemento(parent, padrao, m.element, ns, Membros(*m.record), filhos);
          Registro(e, filhos, **r);
        }
        return;
      }
      case Kind::Array: {
        if (!m.array) throw ContractError("O elemento " + m.element + " não tem lista resolvida.");
        const ArrayType& a = *m.array;
        const auto* lista = std::get_if<std::unique_ptr<Array>>(&v);
        Member item;
        item.element = m.repeated ? m.element : m.itemElement.empty() ? a.itemElement : m.itemElement;
        item.kind = a.itemKind;
        item.record = a.itemRecord;
        item.enumeration = a.itemEnum;
        if (m.repeated) {
          // The items stand where the member would, in the member's namespace.
          if (lista && *lista)
            for (const Value& x : (*lista)->items) Valor(parent, padrao, ns, item, x);
          return;
        }
        pugi::xml_node e = Elemento(parent, padrao, m.element, ns, a.ns, filhos);
        if (!lista || !*lista) return;
        for (const Value& x : (*lista)->items) Valor(e, filhos, a.ns, item, x);
        return;
      }
      case Kind::Decimal:
      case Kind::DateTime:
      case Kind::AnyType: {
        pugi::xml_node e = Elemento(parent, padrao, m.element, ns, {}, filhos);
        if (const auto* d = std::get_if<Decimal>(&v)) {
          e.text() = d->text().c_str();
        } else if (const auto* t = std::get_if<DateTime>(&v)) {
          e.text() = t->text().c_str();
        } else if (const auto* x = std::get_if<AnyValue>(&v)) {
          e.append_attribute("xmlns:xs") = kXsdNamespace;
          e.append_attribute("xsi:type") = ("xs:" + x->type).c_str();
          if (!x->text.empty()) e.text() = x->text.c_str();
        } else {
          Nil(e);
        }
        return;
      }
      default:
        // A byte stream's content is in its type's namespace (the streamed message body).
        Simples(Elemento(parent, padrao, m.element, ns, m.kind == Kind::Base64 ? std::string_view(m.typeNamespace) : std::string_view{}, filhos),
                m.kind, m.enumeration, v, m.element);
    }
  }
};

}  // namespace

void WriteElement(pugi::xml_node parent, std::string_view parentDefaultNs, std::string_view ns, const Member& member,
                  const Value& value) {
  const bool declarar = !XsiEmEscopo(parent);
  Escrita::Valor(parent, parentDefaultNs, ns, member, value);
  if (declarar) parent.last_child().prepend_attribute("xmlns:xsi") = kXsiNamespace;
}

void WriteParameters(pugi::xml_node operation, std::string_view serviceNamespace, const std::vector<Parameter>& params) {
  for (const Parameter& p : params) WriteElement(operation, serviceNamespace, serviceNamespace, p.member, *p.value);
}

// ---- reader -----------------------------------------------------------------

namespace {

struct Leitura {
  [[noreturn]] static void Falha(pugi::xml_node e, const std::string& que, std::string_view texto) {
    std::string caminho(LocalName(e));
    // The path from the reply's outermost element, the envelope's own left out.
    for (pugi::xml_node p = e.parent(); p && p.type() == pugi::node_element; p = p.parent())
      if (NamespaceOf(p) != kSoapEnvelopeNamespace) caminho = std::string(LocalName(p)) + "/" + caminho;
    throw ContractError("O elemento " + caminho + " da resposta traz " + que + ": \"" + std::string(texto) + "\".");
  }

  template <class T>
  static T Inteiro(pugi::xml_node e) {
    const std::string_view s = Apara(e.text().get());
    std::string_view d = s;
    if (!d.empty() && d.front() == '+') d.remove_prefix(1);
    T v{};
    const auto r = std::from_chars(d.data(), d.data() + d.size(), v);
    if (d.empty() || r.ec != std::errc() || r.ptr != d.data() + d.size()) Falha(e, "um número inválido", s);
    return v;
  }

  static Value Simples(pugi::xml_node e, Kind k, const EnumType* en) {
    switch (k) {
      case Kind::Text: return std::string(e.text().get());
      case Kind::Int: return Inteiro<std::int32_t>(e);
      case Kind::Short: return std::int32_t{Inteiro<std::int16_t>(e)};
      case Kind::UnsignedByte: return std::int32_t{Inteiro<std::uint8_t>(e)};
      case Kind::Long: return Inteiro<std::int64_t>(e);
      case Kind::Boolean: {
        const std::string_view s = Apara(e.text().get());
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
        Falha(e, "um valor lógico inválido", s);
      }
      case Kind::Double: {
        const std::string_view s = Apara(e.text().get());
        if (s == "INF") return HUGE_VAL;
        if (s == "-INF") return -HUGE_VAL;
        if (s == "NaN") return std::nan("");
        std::string_view d = s;
        if (!d.empty() && d.front() == '+') d.remove_prefix(1);
        double v = 0;
        const auto r = std::from_chars(d.data(), d.data() + d.size(), v);
        if (d.empty() || r.ec != std::errc() || r.ptr != d.data() + d.size()) Falha(e, "um número inválido", s);
        return v;
      }
      case Kind::Decimal: {
        auto d = Decimal::Parse(e.text().get());
        if (!d) Falha(e, "um número decimal inválido", Apara(e.text().get()));
        return *d;
      }
      case Kind::DateTime: {
        auto d = DateTime::Parse(e.text().get());
        if (!d) Falha(e, "uma data e hora inválida", Apara(e.text().get()));
        return *d;
      }
      case Kind::AnyType: {
        AnyValue a;
        for (pugi::xml_attribute at = e.first_attribute(); at; at = at.next_attribute()) {
          std::string_view n = at.name();
          if (n == "type" || (n.size() > 5 && n.substr(n.size() - 5) == ":type")) {
            std::string_view t = at.value();
            const size_t dois = t.find(':');
            a.type = std::string(dois == std::string_view::npos ? t : t.substr(dois + 1));
          }
        }
        a.text = e.text().get();
        return a;
      }
      case Kind::Base64: {
        const QByteArray::FromBase64Result r =
            QByteArray::fromBase64Encoding(QByteArray(e.text().get()).trimmed(), QByteArray::AbortOnBase64DecodingErrors);
        if (!r) Falha(e, "um conteúdo base64 inválido", Apara(e.text().get()).substr(0, 40));
        return Bytes{std::string(r.decoded.constData(), static_cast<size_t>(r.decoded.size()))};
      }
      case Kind::Enum: {
        const std::string_view s = Apara(e.text().get());
        const int i = en ? en->Find(s) : -1;
        if (i < 0) Falha(e, "um valor desconhecido de " + (en ? en->xmlName : std::string("enumeração")), s);
        return EnumValue{i};
      }
      default:
        return {};
    }
  }

  static Value Valor(pugi::xml_node e, Kind k, const RecordType* rec, const ArrayType* arr, const EnumType* en,
                     std::string_view itemElement) {
    if (IsNil(e)) return {};
    if (k == Kind::Record) {
      auto r = std::make_unique<Record>(*rec);
      Registro(e, *r);
      return r;
    }
    if (k == Kind::Array) {
      auto a = std::make_unique<Array>();
      const std::string_view item = itemElement.empty() ? std::string_view(arr->itemElement) : itemElement;
      for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && LocalName(c) == item)
          a->items.push_back(Valor(c, arr->itemKind, arr->itemRecord, nullptr, arr->itemEnum, {}));
      return a;
    }
    return Simples(e, k, en);
  }

  static void Registro(pugi::xml_node e, Record& r) {
    const RecordType& t = r.type();
    std::map<std::size_t, std::unique_ptr<Array>> listas;  // the repeated members' items, in reply order
    for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      const auto it = t.byElement.find(std::string(LocalName(c)));
      if (it == t.byElement.end()) continue;  // an element this record does not know
      const Member& m = t.members[it->second];
      if (m.repeated && m.array) {
        // Each element is one more item of the member's list.
        auto& lista = listas[it->second];
        if (!lista) lista = std::make_unique<Array>();
        const ArrayType& a = *m.array;
        lista->items.push_back(IsNil(c) ? Value() : Valor(c, a.itemKind, a.itemRecord, nullptr, a.itemEnum, {}));
        continue;
      }
      r.Set(it->second, Valor(c, m.kind, m.record, m.array, m.enumeration, m.itemElement));
    }
    for (auto& [i, lista] : listas) r.Set(i, std::move(lista));
  }
};

}  // namespace

std::unique_ptr<Record> ReadRecord(pugi::xml_node element, const RecordType& type) {
  if (!element || IsNil(element)) return nullptr;
  auto r = std::make_unique<Record>(type);
  Leitura::Registro(element, *r);
  return r;
}

}  // namespace net::contract

namespace net::contract {

// ---- generated record classes -------------------------------------------------

Record& Handle::record() {
  if (!r_) throw ContractError("Registro vazio: nenhum valor para ler ou alterar.");
  return *r_;
}

const Record& Handle::record() const {
  if (!r_) throw ContractError("Registro vazio: nenhum valor para ler.");
  return *r_;
}

std::unique_ptr<Record> Handle::release() {
  if (r_ && !own_)
    throw ContractError("O registro " + r_->type().xmlName + " já pertence a outro registro e não pode ser posto em outro lugar.");
  r_ = nullptr;
  return std::move(own_);
}

namespace {

template <class T>
T Slot(const Record& r, std::size_t i, T padrao) {
  const Value& v = r.Get(i);
  return std::holds_alternative<T>(v) ? std::get<T>(v) : padrao;
}

template <class T>
std::optional<T> SlotOpcional(const Record& r, std::size_t i) {
  const Value& v = r.Get(i);
  return std::holds_alternative<T>(v) ? std::optional<T>(std::get<T>(v)) : std::nullopt;
}

}  // namespace

std::string GetText(const Record& r, std::size_t i) { return Slot<std::string>(r, i, {}); }
int GetInt(const Record& r, std::size_t i) { return Slot<std::int32_t>(r, i, 0); }
std::int16_t GetShort(const Record& r, std::size_t i) { return static_cast<std::int16_t>(Slot<std::int32_t>(r, i, 0)); }
std::uint8_t GetUnsignedByte(const Record& r, std::size_t i) { return static_cast<std::uint8_t>(Slot<std::int32_t>(r, i, 0)); }
std::int64_t GetLong(const Record& r, std::size_t i) { return Slot<std::int64_t>(r, i, 0); }
bool GetBoolean(const Record& r, std::size_t i) { return Slot<bool>(r, i, false); }
double GetDouble(const Record& r, std::size_t i) { return Slot<double>(r, i, 0.0); }
std::optional<Decimal> GetDecimal(const Record& r, std::size_t i) { return SlotOpcional<Decimal>(r, i); }
std::optional<DateTime> GetDateTime(const Record& r, std::size_t i) { return SlotOpcional<DateTime>(r, i); }
std::optional<AnyValue> GetAny(const Record& r, std::size_t i) { return SlotOpcional<AnyValue>(r, i); }
Bytes GetBytes(const Record& r, std::size_t i) { return Slot<Bytes>(r, i, {}); }
int GetEnum(const Record& r, std::size_t i) { return Slot<EnumValue>(r, i, {}).index; }

View GetRecord(const Record& r, std::size_t i) {
  const auto* p = std::get_if<std::unique_ptr<Record>>(&r.Get(i));
  return View{p ? p->get() : nullptr};
}

const Array* GetArray(const Record& r, std::size_t i) {
  const auto* p = std::get_if<std::unique_ptr<Array>>(&r.Get(i));
  return p ? p->get() : nullptr;
}

Lent::Lent(const Handle& h) : value(std::unique_ptr<Record>(const_cast<Record*>(h.get()))) {}

Lent::~Lent() {
  if (auto* r = std::get_if<std::unique_ptr<Record>>(&value)) {
    (void)r->release();
  } else if (auto* a = std::get_if<std::unique_ptr<Array>>(&value); a && *a) {
    for (Value& v : (*a)->items)
      if (auto* x = std::get_if<std::unique_ptr<Record>>(&v)) (void)x->release();
  }
}

std::unique_ptr<Record> CallOperation(const SoapClient& transport, const Interface& service, const std::string& operation,
                                      const std::vector<Parameter>& params, const RecordType& result) {
  SoapOperation op;
  op.serviceNamespace = service.serviceNamespace;
  op.name = operation;
  op.soapAction = service.SoapAction(operation);
  op.writeParameters = [&](pugi::xml_node o) { WriteParameters(o, service.serviceNamespace, params); };
  const SoapReply reply = transport.Call(op);
  return ReadRecord(reply.result, result);
}

}  // namespace net::contract
