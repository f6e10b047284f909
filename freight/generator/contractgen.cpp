// contractgen: generates a client module of the freight platform's services
// from its description (*.contracts): the record classes with their setters,
// getters and specified tests, the enumerations, the module's type registry
// and its service interface with one method per operation.
//
//   contractgen UNIT.contracts OUT.h OUT.cpp INCLUDE_NAME [UNITS]
//
// UNITS (default 1) spreads the code over OUT.cpp and OUT_1.cpp ... OUT_<UNITS-1>.cpp.
//
// Description lines (tokens apart by blanks, '#' starts a comment):
//   unit NAME                      the module (C++ namespace freight::clients::NAME)
//   namespace CPP                  the module's C++ namespace is CPP::NAME instead
//                                  (a module outside freight; the generated headers of
//                                  used units are beside its own)
//   uses NAME                      types of NAME.contracts (same folder) may be named
//   alias CLASS UNIT.CLASS [twin TWIN]
//                                  a type of a used unit known in this module by
//                                  another class name (and element twin)
//   ns NAME                        namespace of what follows: "arrays", "message",
//                                  "service" or a data-contract code namespace
//   record CLASS XML twin TWIN [base CLASS] [listed]
//     ELEMENT TYPE [opt] [nil] [unb] [item ITEM]   members in wire order
//                                  (a base's members come first, each in the
//                                  namespace of the record that declares it)
//   array CLASS XML of TYPE item ITEM
//   enum CLASS XML values NAME...
//   bytes CLASS XML                a byte stream carried as base64 text (a parameter's type)
//   awaits record|array ...       a type whose members come with a later description
//   interface NAME [service S] [port P] [ns URI] [methods none] action PREFIX|none|empty
//                                  ns: the service namespace (default the framework's);
//                                  action none: the namespace directly followed by the
//                                  operation, empty: no SOAPAction; methods none: the
//                                  operations are registered and get no method
//   text NAME                      a text type of the interface
//   op NAME RESULT
//     PARAM TYPE [nil] [item ITEM] [in NAMESPACE]
//                                  an operation whose result is a simple type
//                                  ("string"), an array or "none" is registered
//                                  and gets no method
// A namespace written as an absolute URI ("http://...") stands as written.
//
// Class names are the unit's own: a name is its own type, then an alias,
// then a type of a used unit. A type another module describes is held in
// this module's registry under the name its alias gives (else its own) with
// the element twin the alias gives (else its XML name), and the header names
// it as a C++ alias of that one definition; a (namespace, XML name) is
// described once over the units that see each other.
// Members stand in ordinal order of their element names unless the record
// says "listed"; a parameter's "in" must be its type's namespace. An
// operation whose parameters need a type still awaited is registered but
// gets no method; the generator lists those operations.
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Erro {
  std::string texto;
};

struct MembroD {
  std::string element, type, item;
  std::string nsDecl;  // namespace of the base that declares it (empty: the record's own)
  std::string escrito;  // the type as the description names it
  bool opt = false, nil = false, unb = false;
  int line = 0;
};

struct TipoD {
  std::string kind;  // record, array, enum
  std::string cls, xml, twin, ns, unit;
  std::string base;    // record: the base record's key
  size_t herdados = 0;  // record: how many members come from its bases
  bool achatado = false;
  bool awaits = false, listed = false;
  std::vector<MembroD> members;       // record
  std::string itemType, itemElement;  // array
  std::vector<std::string> values;    // enum
  std::string file;
  int line = 0;
};

struct ParamD {
  std::string name, type, item, in;
  std::string escrito;
  bool nil = false;
  int line = 0;
};

struct OpD {
  std::string name, result;
  std::vector<ParamD> params;
  int line = 0;
};

struct AliasD {
  std::string cls, target, twin;
  int line = 0;
};

struct UnitD {
  std::string name, file;
  std::string cpp = "freight::clients";  // C++ namespace holding the module's
  std::vector<std::string> uses;
  std::vector<AliasD> aliases;
  std::map<std::string, std::string> nomes;  // alias class → type key
  std::vector<std::string> order;  // class names in description order
  std::string iface, service, port, action, ifaceNs;
  bool hasIface = false, semMetodos = false, acaoVazia = false;
  std::vector<std::string> texts;
  std::vector<OpD> ops;
};

const std::set<std::string> kSimples = {"string", "int", "long", "boolean", "double", "decimal", "dateTime", "anyType", "base64",
                                        "short", "unsignedByte"};

std::map<std::string, UnitD> unidades;
std::map<std::string, TipoD> tipos;  // by unit "." class

std::vector<std::string> Tokens(const std::string& l) {
  std::vector<std::string> t;
  std::istringstream in(l.substr(0, l.find('#')));
  for (std::string w; in >> w;) t.push_back(w);
  return t;
}

[[noreturn]] void Falha(const std::string& file, int line, const std::string& msg) {
  throw Erro{file + ":" + std::to_string(line) + ": " + msg};
}

void Carrega(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw Erro{"cannot read " + path.string()};
  const std::string file = path.string();
  UnitD u;
  u.file = file;
  std::string ns;
  TipoD* rec = nullptr;
  OpD* op = nullptr;
  int n = 0;
  for (std::string l; std::getline(in, l);) {
    ++n;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    const auto t = Tokens(l);
    if (t.empty()) continue;
    const bool indentado = l[0] == ' ';
    if (indentado) {
      if (rec) {
        MembroD m;
        m.line = n;
        if (t.size() < 2) Falha(file, n, "member needs an element and a type");
        m.element = t[0];
        m.type = t[1];
        for (size_t i = 2; i < t.size(); ++i) {
          if (t[i] == "opt") m.opt = true;
          else if (t[i] == "nil") m.nil = true;
          else if (t[i] == "unb") m.unb = true;
          else if (t[i] == "item" && i + 1 < t.size()) m.item = t[++i];
          else Falha(file, n, "unknown member word " + t[i]);
        }
        rec->members.push_back(m);
      } else if (op) {
        ParamD p;
        p.line = n;
        if (t.size() < 2) Falha(file, n, "parameter needs a name and a type");
        p.name = t[0];
        p.type = t[1];
        for (size_t i = 2; i < t.size(); ++i) {
          if (t[i] == "nil") p.nil = true;
          else if (t[i] == "item" && i + 1 < t.size()) p.item = t[++i];
          else if (t[i] == "in" && i + 1 < t.size()) p.in = t[++i];
          else Falha(file, n, "unknown parameter word " + t[i]);
        }
        op->params.push_back(p);
      } else {
        Falha(file, n, "indented line outside a record or operation");
      }
      continue;
    }
    rec = nullptr;
    op = nullptr;
    std::vector<std::string> w = t;
    bool awaits = false;
    if (w[0] == "awaits") {
      awaits = true;
      w.erase(w.begin());
      if (w.empty()) Falha(file, n, "awaits what?");
    }
    const std::string& k = w[0];
    if (k == "unit" && w.size() == 2) {
      u.name = w[1];
    } else if (k == "namespace" && w.size() == 2) {
      u.cpp = w[1];
    } else if (k == "uses" && w.size() == 2) {
      u.uses.push_back(w[1]);
    } else if (k == "alias" && (w.size() == 3 || (w.size() == 5 && w[3] == "twin"))) {
      u.aliases.push_back({w[1], w[2], w.size() == 5 ? w[4] : "", n});
    } else if (k == "ns" && w.size() == 2) {
      ns = w[1];
    } else if (k == "record" || k == "array" || k == "enum" || (k == "bytes" && w.size() == 3)) {
      if (w.size() < 3) Falha(file, n, k + " needs a class and an XML name");
      if (ns.empty()) Falha(file, n, "no ns before " + w[1]);
      TipoD d;
      d.kind = k;
      d.cls = w[1];
      d.xml = w[2];
      d.ns = ns;
      d.unit = u.name;
      d.awaits = awaits;
      d.file = file;
      d.line = n;
      size_t i = 3;
      if (k == "record") {
        if (w.size() < 5 || w[3] != "twin") Falha(file, n, "record needs its twin");
        d.twin = w[4];
        i = 5;
        if (i + 1 < w.size() && w[i] == "base") d.base = w[i + 1], i += 2;
        if (i < w.size() && w[i] == "listed") d.listed = true, ++i;
      } else if (k == "array") {
        if (w.size() != 7 || w[3] != "of" || w[5] != "item") Falha(file, n, "array CLASS XML of TYPE item ITEM");
        d.itemType = w[4];
        d.itemElement = w[6];
        i = 7;
      } else if (k == "enum") {
        if (w.size() < 5 || w[3] != "values") Falha(file, n, "enum CLASS XML values ...");
        d.values.assign(w.begin() + 4, w.end());
        i = w.size();
      }
      if (i != w.size()) Falha(file, n, "unexpected " + w[i]);
      if (u.name.empty()) Falha(file, n, "no unit before " + d.cls);
      const std::string chave = u.name + "." + d.cls;
      if (tipos.count(chave)) Falha(file, n, "class " + d.cls + " declared twice");
      for (const auto& [c, o] : tipos)
        if (o.ns == d.ns && o.xml == d.xml && (o.kind == "array") == (k == "array") && o.unit == u.name)
          Falha(file, n, d.xml + " of " + d.ns + " declared twice (" + o.cls + ")");
      u.order.push_back(chave);
      tipos[chave] = d;
      if (k == "record") rec = &tipos[chave];
    } else if (k == "interface" && w.size() >= 2) {
      u.hasIface = true;
      u.iface = w[1];
      for (size_t i = 2; i + 1 < w.size(); i += 2) {
        if (w[i] == "service") u.service = w[i + 1];
        else if (w[i] == "port") u.port = w[i + 1];
        else if (w[i] == "ns") u.ifaceNs = w[i + 1];
        else if (w[i] == "methods" && w[i + 1] == "none") u.semMetodos = true;
        else if (w[i] == "action") u.action = w[i + 1] == "none" || w[i + 1] == "empty" ? "" : w[i + 1], u.acaoVazia = w[i + 1] == "empty";
        else Falha(file, n, "unknown interface word " + w[i]);
      }
    } else if (k == "text" && w.size() == 2) {
      u.texts.push_back(w[1]);
    } else if (k == "op" && w.size() == 3) {
      u.ops.push_back({w[1], w[2], {}, n});
      op = &u.ops.back();
    } else {
      Falha(file, n, "cannot read this line");
    }
  }
  if (u.name.empty()) throw Erro{file + ": no unit line"};
  const std::string nome = u.name;
  const std::vector<std::string> uses = u.uses;
  unidades[nome] = std::move(u);
  for (const std::string& x : uses)
    if (!unidades.count(x)) Carrega(path.parent_path() / (x + ".contracts"));
}

// The key of a type name as `u` sees it: its own type, an alias, a type of a
// used unit.
std::string Chave(const UnitD& u, const std::string& nome, const std::string& file, int line) {
  if (tipos.count(u.name + "." + nome)) return u.name + "." + nome;
  if (const auto a = u.nomes.find(nome); a != u.nomes.end()) return a->second;
  for (const std::string& x : u.uses)
    if (tipos.count(x + "." + nome)) return x + "." + nome;
  Falha(file, line, "type " + nome + " is not described");
}

const TipoD& Tipo(const std::string& chave) { return tipos.at(chave); }

// Names every type a unit's descriptions use by its key; the aliases first.
void Liga(UnitD& u) {
  for (const AliasD& a : u.aliases) {
    const auto ponto = a.target.find('.');
    if (ponto == std::string::npos || !tipos.count(a.target)) Falha(u.file, a.line, "alias of " + a.target + ", which nobody describes");
    if (tipos.count(u.name + "." + a.cls)) Falha(u.file, a.line, a.cls + " is a class of this unit already");
    if (u.nomes.count(a.cls)) Falha(u.file, a.line, "alias " + a.cls + " given twice");
    const TipoD& t = tipos.at(a.target);
    for (const std::string& c : u.order) {
      const TipoD& o = tipos.at(c);
      if (o.ns == t.ns && o.xml == t.xml && (o.kind == "array") == (t.kind == "array"))
        Falha(u.file, a.line, t.xml + " of " + t.ns + " is described here too (" + o.cls + ")");
    }
    u.nomes[a.cls] = a.target;
  }
  auto liga = [&](std::string& type, std::string& escrito, const std::string& file, int line) {
    escrito = type;
    if (!kSimples.count(type)) type = Chave(u, type, file, line);
  };
  for (const std::string& c : u.order) {
    TipoD& t = tipos.at(c);
    for (MembroD& m : t.members) liga(m.type, m.escrito, t.file, m.line);
    if (!t.base.empty()) {
      std::string x;
      liga(t.base, x, t.file, t.line);
      if (tipos.at(t.base).kind != "record") Falha(t.file, t.line, "base " + x + " is no record");
    }
    if (t.kind == "array") {
      std::string x;
      liga(t.itemType, x, t.file, t.line);
    }
    // One wire form: a type a used unit describes is not described again.
    for (const std::string& x : u.uses)
      for (const auto& [k, o] : tipos)
        if (o.unit == x && o.ns == t.ns && o.xml == t.xml && (o.kind == "array") == (t.kind == "array") &&
            (o.kind == "enum") == (t.kind == "enum"))
          Falha(t.file, t.line, t.xml + " of " + t.ns + " is described by " + x + " already (" + o.cls + ")");
  }
  for (OpD& o : u.ops) {
    std::string x;
    if (o.result != "none") liga(o.result, x, u.file, o.line);
    for (ParamD& p : o.params) liga(p.type, p.escrito, u.file, p.line);
  }
}

// A record's members with its bases' first, each base member marked with the
// namespace of the record that declares it.
void Achata(TipoD& t, std::set<std::string>& caminho) {
  if (t.achatado || t.base.empty()) return;
  const std::string chave = t.unit + "." + t.cls;
  if (caminho.count(chave)) Falha(t.file, t.line, t.cls + " is its own base");
  caminho.insert(chave);
  TipoD& b = tipos.at(t.base);
  Achata(b, caminho);
  std::vector<MembroD> todos;
  for (MembroD m : b.members) {
    if (m.nsDecl.empty()) m.nsDecl = b.ns;
    if (m.nsDecl == t.ns) m.nsDecl.clear();
    todos.push_back(m);
  }
  t.herdados = todos.size();
  for (const MembroD& m : t.members) {
    for (size_t j = 0; j < t.herdados; ++j)
      if (todos[j].element == m.element) Falha(t.file, m.line, m.element + " is a member of the base already");
    todos.push_back(m);
  }
  t.members = std::move(todos);
  t.achatado = true;
}

// The class and element twin a type is registered under in `u`.
std::pair<std::string, std::string> NomeNoModulo(const UnitD& u, const std::string& chave) {
  const TipoD& t = tipos.at(chave);
  if (t.unit == u.name) return {t.cls, t.twin};
  for (const AliasD& a : u.aliases)
    if (a.target == chave) return {a.cls, a.twin.empty() ? t.xml : a.twin};
  return {t.cls, t.xml};
}

// The namespace a parameter's "in" names: the code namespace, with
// "Dominio.ObjetosDeValor." left off where the description leaves it off.
std::string Expande(const std::string& in) {
  for (const auto& [k, t] : tipos)
    if (t.ns == in) return in;  // a namespace some description declares, as it stands
  if (in == "arrays" || in == "message" || in == "service" || in.rfind("Dominio.", 0) == 0 || in.rfind("SGT.", 0) == 0)
    return in;
  return "Dominio.ObjetosDeValor." + in;
}

// Whether an operation is registered without a method: the interface has
// none, or its result is a simple value, an array or nothing.
bool SemMetodo(const UnitD& u, const OpD& o) {
  return u.semMetodos || o.result == "none" || kSimples.count(o.result) != 0 || tipos.at(o.result).kind == "array";
}

// Whether a type (or an array's items) is still awaited.
bool Aguarda(const std::string& cls) {
  if (kSimples.count(cls)) return false;
  const TipoD& t = tipos.at(cls);
  if (t.awaits) return true;
  return t.kind == "array" && Aguarda(t.itemType);
}

std::string Q(const std::string& s) {
  std::string o = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') o += '\\';
    o += c;
  }
  return o + "\"";
}

std::string NsExpr(const std::string& ns) {
  if (ns.find("://") != std::string::npos) return Q(ns);
  if (ns == "arrays") return "kNamespaceArrays";
  if (ns == "message") return "kNamespaceMensagem";
  if (ns == "service") return "kNamespaceServico";
  return "NamespaceContrato(" + Q(ns) + ")";
}

std::string KindOf(const std::string& type) {
  static const std::map<std::string, std::string> k = {
      {"short", "Short"},       {"unsignedByte", "UnsignedByte"},
      {"string", "Text"},       {"int", "Int"},         {"long", "Long"},       {"boolean", "Boolean"},
      {"double", "Double"},     {"decimal", "Decimal"}, {"dateTime", "DateTime"}, {"anyType", "AnyType"},
      {"base64", "Base64"}};
  if (k.count(type)) return "net::contract::Kind::" + k.at(type);
  const TipoD& t = tipos.at(type);
  if (t.kind == "record") return "net::contract::Kind::Record";
  if (t.kind == "array") return "net::contract::Kind::Array";
  if (t.kind == "bytes") return "net::contract::Kind::Base64";
  return "net::contract::Kind::Enum";
}

std::string Qualified(const TipoD& t) { return "::" + unidades.at(t.unit).cpp + "::" + t.unit + "::" + t.cls; }

// The C++ type of a simple value or an enumeration.
std::string CppSimple(const std::string& type) {
  static const std::map<std::string, std::string> k = {
      {"string", "std::string"}, {"int", "int"}, {"short", "std::int16_t"}, {"unsignedByte", "std::uint8_t"}, {"long", "std::int64_t"}, {"boolean", "bool"}, {"double", "double"},
      {"decimal", "std::optional<net::contract::Decimal>"}, {"dateTime", "std::optional<net::contract::DateTime>"},
      {"anyType", "std::optional<net::contract::AnyValue>"}, {"base64", "net::contract::Bytes"}};
  if (k.count(type)) return k.at(type);
  return Qualified(tipos.at(type));
}

// Item value type of an array.
std::string CppItem(const std::string& type) {
  if (type == "anyType") return "net::contract::AnyValue";
  if (type == "decimal") return "net::contract::Decimal";
  if (type == "dateTime") return "net::contract::DateTime";
  return CppSimple(type);
}

std::string Getter(const std::string& type) {
  static const std::map<std::string, std::string> k = {
      {"string", "GetText"},       {"int", "GetInt"},  {"short", "GetShort"}, {"unsignedByte", "GetUnsignedByte"},         {"long", "GetLong"},         {"boolean", "GetBoolean"},
      {"double", "GetDouble"},     {"decimal", "GetDecimal"}, {"dateTime", "GetDateTime"}, {"anyType", "GetAny"},
      {"base64", "GetBytes"}};
  return "net::contract::" + k.at(type);
}

// A member or parameter's Member initializer.
std::string MemberInit(const std::string& element, const std::string& type, bool opt, bool nil, const std::string& item,
                       const std::string& unitNs, const std::string& nsDecl = {}) {
  std::string s = "{.element = " + Q(element) + ", .kind = " + KindOf(type) + ", .optional = " + (opt ? "true" : "false") +
                  ", .nillable = " + (nil ? "true" : "false");
  if (!kSimples.count(type)) {
    const TipoD& t = tipos.at(type);
    s += ", .typeNamespace = " + NsExpr(t.ns) + ", .typeName = " + Q(t.xml);
  }
  if (!item.empty()) s += ", .itemElement = " + Q(item);
  if (!nsDecl.empty()) s += ", .ns = " + NsExpr(nsDecl);
  (void)unitNs;
  return s + "}";
}

void Verifica(const UnitD& u) {
  for (const std::string& c : u.order) {
    const TipoD& t = tipos.at(c);
    if (t.kind == "record") {
      for (size_t i = 0; i < t.members.size(); ++i) {
        const MembroD& m = t.members[i];
        if (!kSimples.count(m.type)) {
          const TipoD& mt = Tipo(m.type);
          if (mt.kind == "array" && m.item.empty()) Falha(t.file, m.line, "array member " + m.element + " needs its item");
          if (mt.kind != "array" && !m.item.empty()) Falha(t.file, m.line, m.element + " is no array");
        } else if (!m.item.empty()) {
          Falha(t.file, m.line, m.element + " is no array");
        }
        if (!t.listed && i > t.herdados && !(t.members[i - 1].element < m.element))
          Falha(t.file, m.line, m.element + " stands out of order in " + t.cls);
        for (size_t j = 0; j < i; ++j)
          if (t.members[j].element == m.element) Falha(t.file, m.line, m.element + " twice in " + t.cls);
      }
    } else if (t.kind == "array") {
      if (!kSimples.count(t.itemType)) {
        const TipoD& it = Tipo(t.itemType);
        if (it.kind == "array") Falha(t.file, t.line, "an array of arrays");
      }
    }
  }
  for (const OpD& o : u.ops) {
    if (o.result != "none" && !kSimples.count(o.result) && Tipo(o.result).kind != "record" && Tipo(o.result).kind != "array")
      Falha(u.file, o.line, o.result + " is no record nor array");
    for (const ParamD& p : o.params) {
      if (kSimples.count(p.type)) {
        if (!p.in.empty() || !p.item.empty()) Falha(u.file, p.line, p.name + ": a simple parameter has no namespace");
        continue;
      }
      const TipoD& t = Tipo(p.type);
      if (p.in.empty()) Falha(u.file, p.line, p.name + " needs the namespace of its type");
      if (Expande(p.in) != t.ns) Falha(u.file, p.line, p.name + ": " + p.escrito + " is of " + t.ns + ", not " + p.in);
      if ((t.kind == "array") != !p.item.empty()) Falha(u.file, p.line, p.name + ": item goes with arrays only");
      if (t.kind == "array" && p.item != t.itemElement)
        Falha(u.file, p.line, p.name + ": items " + p.item + " differ from " + t.itemElement);
    }
  }
}

// Every type the unit's registry holds: its own, then those of used units
// that its types reach.
std::vector<std::string> Registrados(const UnitD& u) {
  std::vector<std::string> out = u.order;
  std::set<std::string> tem(out.begin(), out.end());
  std::vector<std::string> pilha;
  auto ref = [&](const std::string& c) {
    if (!kSimples.count(c) && !tem.count(c)) pilha.push_back(c);
  };
  auto refs = [&](const TipoD& t) {
    for (const MembroD& m : t.members) ref(m.type);
    if (t.kind == "array") ref(t.itemType);
  };
  for (const std::string& c : u.order) refs(tipos.at(c));
  for (const OpD& o : u.ops) {
    if (o.result != "none") ref(o.result);
    for (const ParamD& p : o.params) ref(p.type);
  }
  while (!pilha.empty()) {
    const std::string c = pilha.back();
    pilha.pop_back();
    if (tem.count(c)) continue;
    tem.insert(c);
    out.push_back(c);
    refs(tipos.at(c));
  }
  return out;
}

std::string Cabecalho(const UnitD& u, const std::string& includeName) {
  std::ostringstream h;
  h << "// Generated by contractgen from " << std::filesystem::path(u.file).filename().string()
    << ": do not edit; change the description.\n#pragma once\n"
       "#include <cstdint>\n#include <memory>\n#include <optional>\n#include <string>\n#include <vector>\n\n"
       "#include \"platform/net/DataContract.h\"\n";
  if (u.hasIface) h << "#include \"platform/net/Soap.h\"\n";
  const std::string pasta = std::filesystem::path(includeName).parent_path().string();
  for (const std::string& x : u.uses) h << "#include \"" << pasta << "/" << x << "_gen.h\"\n";
  h << "\nnamespace " << u.cpp << "::" << u.name << " {\n\n";
  h << "// The module's types, registered once and never undone.\nconst net::contract::Registry& Tipos();\n";
  h << "// Classes whose members come with a later description.\nconst std::vector<std::string>& TiposAguardando();\n\n";
  for (const std::string& c : u.order) {
    const TipoD& t = tipos.at(c);
    if (t.kind != "enum") continue;
    h << "// \"" << t.xml << "\" of " << t.ns << "\nenum class " << t.cls << " : int {";
    for (size_t i = 0; i < t.values.size(); ++i) h << (i ? ", " : " ") << t.values[i];
    h << " };\n";
  }
  h << "\n";
  for (const std::string& k : u.order)
    if (tipos.at(k).kind == "record") h << "class " << tipos.at(k).cls << ";\n";
  // The types of other modules this one holds, under its own class names.
  {
    std::set<std::string> dados;
    for (const std::string& k : u.order) dados.insert(tipos.at(k).cls);
    std::vector<std::string> alheios;
    for (const std::string& k : Registrados(u))
      if (tipos.at(k).unit != u.name) alheios.push_back(k);
    bool algum = false;
    for (const std::string& k : alheios) {
      const TipoD& t = tipos.at(k);
      const std::string nome = NomeNoModulo(u, k).first;
      const bool alias = u.nomes.count(nome) != 0;
      if (t.kind == "array" || t.kind == "bytes" || (t.kind == "enum" && !alias) || dados.count(nome)) continue;
      dados.insert(nome);
      if (!algum) h << "\n// Types described once by another module, by this module's names.\n";
      algum = true;
      h << "using " << nome << " = " << Qualified(t) << ";\n";
    }
  }
  for (const std::string& k : u.order) {
    const TipoD& t = tipos.at(k);
    const std::string& c = t.cls;
    if (t.kind != "record") continue;
    h << "\n// \"" << t.xml << "\" of " << t.ns << (t.awaits ? " (members awaited)" : "") << "\nclass " << c
      << " final : public net::contract::Handle {\npublic:\n  " << c << "();  // a new record, every member unset\n  explicit "
      << c << "(std::unique_ptr<net::contract::Record> r);  // takes it over; none: an empty handle\n  explicit " << c
      << "(net::contract::View v);\n  static const net::contract::RecordType& TipoXml();\n";
    for (const MembroD& m : t.members) {
      const std::string& e = m.element;
      if (kSimples.count(m.type)) {
        const std::string ct = CppSimple(m.type);
        h << "  " << ct << " " << e << "() const;\n  void " << e << "(" << ct << " v);\n";
      } else {
        const TipoD& mt = tipos.at(m.type);
        if (mt.kind == "record") {
          h << "  " << Qualified(mt) << " " << e << "() const;  // a view, empty when none\n  void " << e << "("
            << Qualified(mt) << " v);  // takes it over\n  void " << e << "(std::nullptr_t);\n";
        } else if (mt.kind == "enum") {
          h << "  " << Qualified(mt) << " " << e << "() const;\n  void " << e << "(" << Qualified(mt) << " v);\n";
        } else {
          const std::string it = kSimples.count(mt.itemType) ? CppItem(mt.itemType) : Qualified(tipos.at(mt.itemType));
          h << "  std::vector<" << it << "> " << e << "() const;\n  void " << e << "(std::vector<" << it << "> v);\n";
        }
      }
      h << "  bool " << e << "_Specified() const;\n";
    }
    h << "};\n";
  }
  if (u.hasIface) {
    h << "\n// The interface's registration: namespace, encoding, SOAPAction, operations.\n"
         "const net::contract::Interface& Interface();\n"
         "// The parameters of an operation as registered, in order (none: not an operation).\n"
         "const std::vector<net::contract::Member>* Parametros(const std::string& operacao);\n"
         "// Operations registered whose parameters wait for a later description (no method yet).\n"
         "const std::vector<std::string>& OperacoesAguardando();\n\n";
    h << "class " << u.iface << " {\npublic:\n  explicit " << u.iface
      << "(std::shared_ptr<net::SoapClient> transporte) : t_(std::move(transporte)) {}\n"
         "  net::SoapClient& Transporte() { return *t_; }\n";
    for (const OpD& o : u.ops) {
      bool espera = SemMetodo(u, o);  // a simple, array or no result: registered, no method
      for (const ParamD& p : o.params) espera = espera || Aguarda(p.type);
      if (espera) continue;
      h << "  std::unique_ptr<" << Qualified(tipos.at(o.result)) << "> " << o.name << "(";
      for (size_t i = 0; i < o.params.size(); ++i) {
        const ParamD& p = o.params[i];
        std::string ct;
        if (p.type == "string") ct = "const std::string&";
        else if (p.type == "decimal" || p.type == "dateTime") ct = p.nil ? "const " + CppSimple(p.type) + "&" : "const net::contract::" + std::string(p.type == "decimal" ? "Decimal" : "DateTime") + "&";
        else if (kSimples.count(p.type)) ct = CppSimple(p.type);
        else {
          const TipoD& t = tipos.at(p.type);
          if (t.kind == "record") ct = "const " + Qualified(t) + "&";
          else if (t.kind == "bytes") ct = "const net::contract::Bytes&";
          else if (t.kind == "enum") ct = Qualified(t);
          else ct = "const std::vector<" + (kSimples.count(t.itemType) ? CppItem(t.itemType) : Qualified(tipos.at(t.itemType))) + ">&";
        }
        h << (i ? ", " : "") << ct << " " << p.name;
      }
      h << ");\n";
    }
    h << "\nprivate:\n  std::shared_ptr<net::SoapClient> t_;\n};\n";
  }
  h << "\n}  // namespace " << u.cpp << "::" << u.name << "\n";
  return h.str();
}

// The start of every unit of a module's code: its header, the framework's
// namespaces, the module's namespace opened.
void AbreUnidade(std::ostringstream& c, const UnitD& u, const std::string& includeName) {
  c << "// Generated by contractgen from " << std::filesystem::path(u.file).filename().string()
    << ": do not edit; change the description.\n#include \"" << includeName
    << "\"\n\n#include <map>\n\n#include \"freight/clients/NamespacesWCF.h\"\n\nnamespace " << u.cpp << "::" << u.name << " {\n\n";
  if (u.cpp != "freight::clients") c << "using namespace ::freight::clients;  // the service framework's namespaces\n\n";
}

// The module's code in `partes` units of about equal size: a module of
// thousands of records compiled as one unit takes the compiler many minutes,
// the same code in units of a few hundred members a fraction of that each and
// side by side. Unit 0 holds the registry (its records added by one function
// per unit, in description order), the interface and the operations; every
// unit holds the methods of its share of the records.
std::vector<std::string> Corpo(const UnitD& u, const std::string& includeName, size_t partes) {
  std::vector<std::ostringstream> saidas(partes);  // each unit's methods (unit 0: also the registry and interface)
  std::vector<std::ostringstream> registro(partes);  // each unit's function adding its records
  std::vector<std::ostringstream> funcoes(partes);   // the functions adding one record each
  std::ostringstream& c = saidas[0];
  const std::vector<std::string> todos = Registrados(u);
  // Records are shared out by their members (the code grows with them): a
  // record goes to the unit where the members before it fall.
  const auto peso = [](const TipoD& t) { return t.members.size() + 1; };
  size_t registros = 0;
  for (const std::string& n : todos)
    if (tipos.at(n).kind == "record") registros += peso(tipos.at(n));
  const auto parteDe = [partes](size_t antes, size_t total) { return total == 0 ? size_t{0} : antes * partes / total; };
  for (size_t p = 0; p < partes; ++p)
    registro[p] << "void RegistrosParte" << p << "(net::contract::Registry* g) {\n  (void)g;  // a unit may hold no record\n";
  c << "const net::contract::Registry& Tipos() {\n  static const net::contract::Registry* tipos = [] {\n"
       "    auto* g = new net::contract::Registry;  // lives as long as the library\n";
  for (const std::string& n : todos) {
    const TipoD& t = tipos.at(n);
    if (t.kind == "enum") {
      c << "    g->AddEnum({" << NsExpr(t.ns) << ", " << Q(t.xml) << ", {";
      for (size_t i = 0; i < t.values.size(); ++i) c << (i ? ", " : "") << Q(t.values[i]);
      c << "}});\n";
    }
  }
  for (const std::string& n : todos) {
    const TipoD& t = tipos.at(n);
    if (t.kind == "bytes")
      c << "    g->AddArray({.ns = " << NsExpr(t.ns) << ", .xmlName = " << Q(t.xml) << ", .className = "
        << Q(NomeNoModulo(u, n).first) << ", .itemKind = net::contract::Kind::Base64});\n";
    if (t.kind != "array") continue;
    c << "    g->AddArray({.ns = " << NsExpr(t.ns) << ", .xmlName = " << Q(t.xml) << ", .className = " << Q(NomeNoModulo(u, n).first)
      << ", .itemKind = " << KindOf(t.itemType);
    if (!kSimples.count(t.itemType)) {
      const TipoD& it = tipos.at(t.itemType);
      c << ", .itemTypeNamespace = " << NsExpr(it.ns) << ", .itemTypeName = " << Q(it.xml);
    }
    c << ", .itemElement = " << Q(t.itemElement) << "});\n";
  }
  size_t kr = 0, nregistro = 0;
  for (const std::string& n : todos) {
    const TipoD& t = tipos.at(n);
    if (t.kind != "record") continue;
    const size_t parte = parteDe(kr, registros);
    kr += peso(t);
    // One small function per record: the compiler's time grows faster than
    // the size of a function, and these initializers are long.
    const std::string funcao = "Registro" + std::to_string(nregistro++);
    registro[parte] << "  " << funcao << "(g);\n";
    std::ostringstream& r = funcoes[parte];
    const auto [classe, gemea] = NomeNoModulo(u, n);
    r << "static void " << funcao << "(net::contract::Registry* g) {\n    g->AddRecord({.ns = " << NsExpr(t.ns) << ", .xmlName = " << Q(t.xml) << ", .className = " << Q(classe)
      << ", .twinClass = " << Q(gemea) << ", .members = {";
    for (size_t i = 0; i < t.members.size(); ++i) {
      const MembroD& m = t.members[i];
      r << (i ? ",\n        " : "\n        ") << MemberInit(m.element, m.type, m.opt, m.nil, m.item, t.ns, m.nsDecl);
    }
    r << "}});\n}\n\n";
  }
  for (std::ostringstream& x : registro) x << "}\n\n";
  for (size_t p = 0; p < partes; ++p) c << "    RegistrosParte" << p << "(g);\n";
  c << "    g->Resolve();\n    return g;\n  }();\n  return *tipos;\n}\n\n";
  c << "const std::vector<std::string>& TiposAguardando() {\n  static const std::vector<std::string> v = {";
  bool primeiro = true;
  for (const std::string& n : u.order)
    if (tipos.at(n).awaits) c << (primeiro ? "" : ", ") << Q(tipos.at(n).cls), primeiro = false;
  c << "};\n  return v;\n}\n";

  size_t proprios = 0;
  for (const std::string& x : u.order)
    if (tipos.at(x).kind == "record") proprios += peso(tipos.at(x));
  size_t j = 0;
  for (const std::string& x : u.order) {
    const TipoD& t = tipos.at(x);
    if (t.kind != "record") continue;
    std::ostringstream& c = saidas[parteDe(j, proprios)];
    j += peso(t);
    const std::string& n = t.cls;
    c << "\n" << n << "::" << n << "() : Handle(TipoXml()) {}\n" << n << "::" << n
      << "(std::unique_ptr<net::contract::Record> r) : Handle(std::move(r)) {}\n"
      << n << "::" << n << "(net::contract::View v) : Handle(v) {}\nconst net::contract::RecordType& " << n
      << "::TipoXml() {\n  static const net::contract::RecordType* t = Tipos().FindRecord(" << NsExpr(t.ns) << ", "
      << Q(t.xml) << ");\n  return *t;\n}\n";
    for (size_t i = 0; i < t.members.size(); ++i) {
      const MembroD& m = t.members[i];
      const std::string& e = m.element;
      const std::string idx = std::to_string(i);
      if (kSimples.count(m.type)) {
        const std::string ct = CppSimple(m.type);
        c << ct << " " << n << "::" << e << "() const { return " << Getter(m.type) << "(record(), " << idx << "); }\n";
        const bool opcional = m.type == "decimal" || m.type == "dateTime" || m.type == "anyType";
        const bool inteiro = m.type == "int" || m.type == "short" || m.type == "unsignedByte";
        c << "void " << n << "::" << e << "(" << ct << " v) { record().Set(" << idx << ", "
          << (opcional ? "net::contract::Optional(v)" : inteiro ? "net::contract::Value(std::int32_t{v})"
                                                       : "net::contract::Value(std::move(v))")
          << "); }\n";
      } else {
        const TipoD& mt = tipos.at(m.type);
        if (mt.kind == "record") {
          c << Qualified(mt) << " " << n << "::" << e << "() const { return " << Qualified(mt)
            << "(net::contract::GetRecord(record(), " << idx << ")); }\n";
          c << "void " << n << "::" << e << "(" << Qualified(mt) << " v) { record().Set(" << idx << ", v.release()); }\n";
          c << "void " << n << "::" << e << "(std::nullptr_t) { record().Set(" << idx
            << ", std::unique_ptr<net::contract::Record>()); }\n";
        } else if (mt.kind == "enum") {
          c << Qualified(mt) << " " << n << "::" << e << "() const { return static_cast<" << Qualified(mt)
            << ">(net::contract::GetEnum(record(), " << idx << ")); }\n";
          c << "void " << n << "::" << e << "(" << Qualified(mt) << " v) { record().Set(" << idx
            << ", net::contract::EnumValue{static_cast<int>(v)}); }\n";
        } else {
          const bool registros = !kSimples.count(mt.itemType) && tipos.at(mt.itemType).kind == "record";
          const std::string it = kSimples.count(mt.itemType) ? CppItem(mt.itemType) : Qualified(tipos.at(mt.itemType));
          c << "std::vector<" << it << "> " << n << "::" << e << "() const { return net::contract::"
            << (registros ? "RecordItems" : "SimpleItems") << "<" << it << ">(record(), " << idx << "); }\n";
          c << "void " << n << "::" << e << "(std::vector<" << it << "> v) { record().Set(" << idx << ", net::contract::"
            << (registros ? "ArrayOfRecords(std::move(v))" : "ArrayOfValues(v)") << "); }\n";
        }
      }
      c << "bool " << n << "::" << e << "_Specified() const { return record().Specified(" << idx << "); }\n";
    }
  }

  if (u.hasIface) {
    c << "\nconst net::contract::Interface& Interface() {\n  static const net::contract::Interface i = {.name = " << Q(u.iface)
      << ", .serviceNamespace = " << (u.ifaceNs.empty() ? "kNamespaceServico" : Q(u.ifaceNs))
      << ", .encoding = \"utf-8\", .soapActionPrefix = "
      << (u.acaoVazia ? std::string("std::string()")
                      : "std::string(" + (u.ifaceNs.empty() ? std::string("kNamespaceServico") : Q(u.ifaceNs)) + ") + " + Q(u.action))
      << ", .service = " << Q(u.service) << ", .port = " << Q(u.port) << ", .operations = {";
    for (size_t i = 0; i < u.ops.size(); ++i) c << (i ? ", " : "") << Q(u.ops[i].name);
    c << "}, .textTypes = {";
    for (size_t i = 0; i < u.texts.size(); ++i) c << (i ? ", " : "") << Q(u.texts[i]);
    c << "}};\n  return i;\n}\n\n";
    c << "const std::vector<std::string>& OperacoesAguardando() {\n  static const std::vector<std::string> v = {";
    primeiro = true;
    for (const OpD& o : u.ops) {
      bool espera = false;
      for (const ParamD& p : o.params) espera = espera || Aguarda(p.type);
      if (espera) c << (primeiro ? "" : ", ") << Q(o.name), primeiro = false;
    }
    c << "};\n  return v;\n}\n";
    // Each operation's parameters in a function of its own (see the records), in
    // the unit of the operation's method: the operations are shared out too.
    const auto pesoOp = [](const OpD& o) { return o.params.size() + 4; };
    size_t operacoes = 0;
    for (const OpD& o : u.ops) operacoes += pesoOp(o);
    std::vector<size_t> parteOp;
    for (size_t k = 0, antes = 0; k < u.ops.size(); antes += pesoOp(u.ops[k]), ++k) parteOp.push_back(parteDe(antes, operacoes));
    for (size_t k = 0; k < u.ops.size(); ++k) {
      const OpD& o = u.ops[k];
      if (parteOp[k] != 0) c << "std::vector<net::contract::Member> ParametrosDe" << k << "();\n";
      std::ostringstream& f = funcoes[parteOp[k]];
      f << "\n" << (parteOp[k] == 0 ? "static " : "") << "std::vector<net::contract::Member> ParametrosDe" << k
        << "() {\n  return {";
      for (size_t i = 0; i < o.params.size(); ++i) {
        const ParamD& p = o.params[i];
        f << (i ? ",\n      " : "\n      ") << MemberInit(p.name, p.type, false, p.nil, p.item, "");
      }
      f << "};\n}\n";
    }
    c << "\nconst std::vector<net::contract::Member>* Parametros(const std::string& operacao) {\n"
         "  // Resolved against the module's registry, once.\n"
         "  static const std::map<std::string, std::vector<net::contract::Member>> p = [] {\n"
         "    std::map<std::string, std::vector<net::contract::Member>> m;\n";
    for (size_t k = 0; k < u.ops.size(); ++k) c << "    m.emplace(" << Q(u.ops[k].name) << ", ParametrosDe" << k << "());\n";
    c << "    for (auto& [nome, ms] : m)\n      for (auto& x : ms) Tipos().Resolve(x);\n    return m;\n  }();\n"
         "  const auto i = p.find(operacao);\n  return i == p.end() ? nullptr : &i->second;\n}\n";
    for (size_t k = 0; k < u.ops.size(); ++k) {
      const OpD& o = u.ops[k];
      std::ostringstream& c = saidas[parteOp[k]];
      bool espera = SemMetodo(u, o);  // a simple, array or no result: registered, no method
      for (const ParamD& p : o.params) espera = espera || Aguarda(p.type);
      if (espera) continue;
      const std::string res = Qualified(tipos.at(o.result));
      c << "\nstd::unique_ptr<" << res << "> " << u.iface << "::" << o.name << "(";
      for (size_t i = 0; i < o.params.size(); ++i) {
        const ParamD& p = o.params[i];
        std::string ct;
        if (p.type == "string") ct = "const std::string&";
        else if (p.type == "decimal" || p.type == "dateTime") ct = p.nil ? "const " + CppSimple(p.type) + "&" : "const net::contract::" + std::string(p.type == "decimal" ? "Decimal" : "DateTime") + "&";
        else if (kSimples.count(p.type)) ct = CppSimple(p.type);
        else {
          const TipoD& t = tipos.at(p.type);
          if (t.kind == "record") ct = "const " + Qualified(t) + "&";
          else if (t.kind == "bytes") ct = "const net::contract::Bytes&";
          else if (t.kind == "enum") ct = Qualified(t);
          else ct = "const std::vector<" + (kSimples.count(t.itemType) ? CppItem(t.itemType) : Qualified(tipos.at(t.itemType))) + ">&";
        }
        c << (i ? ", " : "") << ct << " " << p.name;
      }
      c << ") {\n";
      if (!o.params.empty())
        c << "  static const std::vector<net::contract::Member>& ms = *Parametros(" << Q(o.name) << ");\n";
      std::string lista;
      for (size_t i = 0; i < o.params.size(); ++i) {
        const ParamD& p = o.params[i];
        const std::string v = "v" + std::to_string(i);
        bool emprestado = false;
        if (p.type == "int" || p.type == "short" || p.type == "unsignedByte")
          c << "  const net::contract::Value " << v << " = std::int32_t{" << p.name << "};\n";
        else if ((p.type == "decimal" || p.type == "dateTime") && p.nil)
          c << "  const net::contract::Value " << v << " = net::contract::Optional(" << p.name << ");\n";
        else if (kSimples.count(p.type)) c << "  const net::contract::Value " << v << " = " << p.name << ";\n";
        else {
          const TipoD& t = tipos.at(p.type);
          if (t.kind == "enum")
            c << "  const net::contract::Value " << v << " = net::contract::EnumValue{static_cast<int>(" << p.name << ")};\n";
          else if (t.kind == "bytes")
            c << "  const net::contract::Value " << v << " = " << p.name << ";\n";
          else if (t.kind == "record" || !kSimples.count(t.itemType))
            c << "  const net::contract::Lent " << v << "(" << p.name << ");\n", emprestado = true;
          else
            c << "  const net::contract::Value " << v << " = net::contract::ArrayOfValues(" << p.name << ");\n";
        }
        lista += (i ? ", " : "") + std::string("{ms[") + std::to_string(i) + "], &" + v + (emprestado ? ".value" : "") + "}";
      }
      c << "  auto r = net::contract::CallOperation(*t_, Interface(), " << Q(o.name) << ", {" << lista << "}, " << res
        << "::TipoXml());\n  return r ? std::make_unique<" << res << ">(std::move(r)) : nullptr;\n}\n";
    }
  }
  std::vector<std::string> textos;
  for (size_t p = 0; p < partes; ++p) {
    std::ostringstream x;
    AbreUnidade(x, u, includeName);
    if (p == 0)
      for (size_t q = 1; q < partes; ++q) x << "void RegistrosParte" << q << "(net::contract::Registry* g);\n";
    x << funcoes[p].str() << registro[p].str() << saidas[p].str() << "\n}  // namespace " << u.cpp << "::" << u.name << "\n";
    textos.push_back(x.str());
  }
  return textos;
}

// OUT.cpp's unit p (from 1): OUT_p.cpp beside it.
std::string NomeDaParte(const std::string& out, size_t p) {
  const std::filesystem::path f(out);
  return (f.parent_path() / (f.stem().string() + "_" + std::to_string(p) + f.extension().string())).string();
}

// Always written: the build runs the generator only when it or a description
// changed, and an output left older than its inputs would run it every time.
void Grava(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw Erro{"cannot write " + path};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::cerr << "usage: contractgen UNIT.contracts OUT.h OUT.cpp INCLUDE_NAME [UNITS]\n";
    return 2;
  }
  const int partes = argc == 6 ? std::atoi(argv[5]) : 1;
  if (partes < 1) {
    std::cerr << "contractgen: UNITS must be 1 or more\n";
    return 2;
  }
  try {
    Carrega(argv[1]);
    std::string nome;
    for (const auto& [n, u] : unidades)
      if (u.file == std::string(argv[1])) nome = n;
    const UnitD& u = unidades.at(nome);
    for (auto& [n, x] : unidades) Liga(x);
    for (auto& [k, t] : tipos)
      if (t.kind == "record") {
        std::set<std::string> caminho;
        Achata(t, caminho);
      }
    for (const auto& [n, x] : unidades) Verifica(x);
    Grava(argv[2], Cabecalho(u, argv[4]));
    const std::vector<std::string> corpo = Corpo(u, argv[4], static_cast<size_t>(partes));
    Grava(argv[3], corpo[0]);
    for (size_t p = 1; p < corpo.size(); ++p) Grava(NomeDaParte(argv[3], p), corpo[p]);
    std::vector<std::string> espera;
    for (const OpD& o : u.ops) {
      bool e = false;
      for (const ParamD& p : o.params) e = e || Aguarda(p.type);
      if (e) espera.push_back(o.name);
    }
    if (!espera.empty()) {
      std::cout << u.name << ": " << espera.size() << " operations wait for records not yet described:";
      for (const std::string& o : espera) std::cout << " " << o;
      std::cout << "\n";
    }
  } catch (const Erro& e) {
    std::cerr << "contractgen: " << e.texto << "\n";
    return 1;
  }
  return 0;
}
