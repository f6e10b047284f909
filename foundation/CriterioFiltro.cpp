#include "foundation/CriterioFiltro.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/FiltroValores.h"
#include "platform/db/SqlTokenizer.h"

namespace {

// A refusal, with the clerk's message.
struct Recusa : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Words that begin a query or name another table: a criterion is no place for them.
bool PalavraDeConsulta(const std::string& upper) {
  static const char* const palavras[] = {"SELECT", "FROM", "EXISTS", "WITH", "UNION", "INTERSECT",
                                         "MINUS", "EXCEPT", "VALUES", "TABLE", "JOIN"};
  return std::any_of(std::begin(palavras), std::end(palavras), [&](const char* p) { return upper == p; });
}

// Deep enough for any criterion a clerk writes, and no deeper than the stack takes.
struct Nivel {
  explicit Nivel(int& d) : d_(d) {
    if (++d_ > 64) throw Recusa("o critério tem níveis demais de parênteses e funções");
  }
  ~Nivel() { --d_; }
  int& d_;
};

class Leitor {
public:
  Leitor(std::vector<db::SqlToken> tokens, const std::vector<std::string>& campos) : campos_(campos) {
    for (db::SqlToken& t : tokens)
      if (t.kind != db::TokenKind::Space) t_.push_back(std::move(t));
  }

  void Le() {
    if (t_.empty()) return;
    Expressao();
    if (pos_ < t_.size()) throw Recusa("o critério não pode continuar em \"" + t_[pos_].text + "\"");
  }

private:
  const db::SqlToken* Atual() const { return pos_ < t_.size() ? &t_[pos_] : nullptr; }
  const db::SqlToken* Seguinte() const { return pos_ + 1 < t_.size() ? &t_[pos_ + 1] : nullptr; }
  bool EhPalavra(const char* w) const { return Atual() && Atual()->kind == db::TokenKind::Word && Atual()->upper == w; }
  bool EhSimbolo(const char* s) const { return Atual() && Atual()->kind == db::TokenKind::Symbol && Atual()->text == s; }
  bool Aceita(const char* w) {
    if (!EhPalavra(w)) return false;
    ++pos_;
    return true;
  }
  bool AceitaSimbolo(const char* s) {
    if (!EhSimbolo(s)) return false;
    ++pos_;
    return true;
  }
  void Espera(const char* s) {
    if (!AceitaSimbolo(s)) throw Recusa(Atual() ? "falta \"" + std::string(s) + "\" antes de \"" + Atual()->text + "\""
                                                : "o critério termina antes de \"" + std::string(s) + "\"");
  }

  void Expressao() {
    Conjuncao();
    while (Aceita("OR")) Conjuncao();
  }
  void Conjuncao() {
    Negacao();
    while (Aceita("AND")) Negacao();
  }
  void Negacao() {
    const Nivel nivel(profundidade_);
    if (Aceita("NOT")) return Negacao();
    Predicado();
  }

  void Predicado() {
    Valor();
    const bool nao = Aceita("NOT");
    if (Aceita("LIKE")) {
      Valor();
      if (Aceita("ESCAPE")) Valor();
    } else if (Aceita("IN")) {
      ListaDeLiterais();
    } else if (Aceita("BETWEEN")) {
      Valor();
      if (!Aceita("AND")) throw Recusa("BETWEEN pede \"AND\" entre os dois valores");
      Valor();
    } else if (nao) {
      throw Recusa("NOT só vem antes de LIKE, IN ou BETWEEN");
    } else if (Aceita("IS")) {
      Aceita("NOT");
      if (!Aceita("NULL")) throw Recusa("IS pede \"NULL\" ou \"NOT NULL\"");
    } else if (Atual() && Atual()->kind == db::TokenKind::Symbol && Comparacao(Atual()->text)) {
      ++pos_;
      if (EhPalavra("ANY") || EhPalavra("ALL") || EhPalavra("SOME"))
        throw Recusa("sub-consultas e outras tabelas não são permitidas no critério");
      Valor();
    }
  }
  static bool Comparacao(const std::string& s) {
    return s == "=" || s == "<>" || s == "!=" || s == "<" || s == ">" || s == "<=" || s == ">=";
  }

  void ListaDeLiterais() {
    Espera("(");
    do {
      AceitaSimbolo("-") || AceitaSimbolo("+");
      const db::SqlToken* t = Atual();
      if (t && (t->kind == db::TokenKind::Number || t->kind == db::TokenKind::String)) {
        ++pos_;
      } else if (t && t->kind == db::TokenKind::Word && PalavraDeConsulta(t->upper)) {
        throw Recusa("sub-consultas e outras tabelas não são permitidas no critério");
      } else if (EhPalavra("DATE") || EhPalavra("TO_DATE")) {
        Primario();
      } else {
        throw Recusa("IN só aceita uma lista de valores (textos, números ou datas)");
      }
    } while (AceitaSimbolo(","));
    Espera(")");
  }

  // A value: terms joined by + - || and factors by * /.
  void Valor() {
    Fator();
    while (AceitaSimbolo("+") || AceitaSimbolo("-") || AceitaSimbolo("||") || AceitaSimbolo("*") ||
           AceitaSimbolo("/"))
      Fator();
  }
  void Fator() {
    while (AceitaSimbolo("-") || AceitaSimbolo("+")) {
    }
    Primario();
  }

  void Primario() {
    const Nivel nivel(profundidade_);
    const db::SqlToken* t = Atual();
    if (!t) throw Recusa("o critério termina antes de um valor");
    switch (t->kind) {
      case db::TokenKind::Number:
      case db::TokenKind::String:
        ++pos_;
        return;
      case db::TokenKind::Param:
        throw Recusa("variáveis (\"" + t->text + "\") não são permitidas no critério");
      case db::TokenKind::QuotedIdent:
        return Campo();
      case db::TokenKind::Symbol:
        if (t->text == "(") {
          ++pos_;
          if (Atual() && Atual()->kind == db::TokenKind::Word && PalavraDeConsulta(Atual()->upper))
            throw Recusa("sub-consultas e outras tabelas não são permitidas no critério");
          Expressao();
          return Espera(")");
        }
        throw Recusa("\"" + t->text + "\" não é permitido no critério");
      case db::TokenKind::Word:
        break;
      default:
        throw Recusa("\"" + t->text + "\" não é permitido no critério");
    }
    const std::string& w = t->upper;
    if (PalavraDeConsulta(w)) throw Recusa("sub-consultas e outras tabelas não são permitidas no critério");
    const db::SqlToken* depois = Seguinte();
    if (depois && depois->kind == db::TokenKind::Symbol && depois->text == "(") return Funcao();
    if (w == "NULL" || w == "SYSDATE") {
      ++pos_;
      return;
    }
    if (w == "DATE" && depois && depois->kind == db::TokenKind::String) {
      pos_ += 2;
      return;
    }
    Campo();
  }

  void Funcao() {
    const std::string nome = Atual()->upper;
    const auto& lista = FuncoesDoCriterio();
    if (std::find(lista.begin(), lista.end(), nome) == lista.end())
      throw Recusa("a função " + nome + " não é permitida no critério");
    pos_ += 2;
    if (AceitaSimbolo(")")) return;
    do Valor();
    while (AceitaSimbolo(","));
    Espera(")");
  }

  // A column of the list: NAME, "NAME", X.NAME or X."NAME".
  void Campo() {
    const db::SqlToken* t = Atual();
    const db::SqlToken* depois = Seguinte();
    if (depois && depois->kind == db::TokenKind::Symbol && depois->text == ".") {
      if (!(t->kind == db::TokenKind::Word && t->upper == "X"))
        throw Recusa("o critério só usa os campos da tela (\"" + t->text + ".\" não é um deles)");
      pos_ += 2;
      t = Atual();
      if (!t || (t->kind != db::TokenKind::Word && t->kind != db::TokenKind::QuotedIdent))
        throw Recusa("falta o nome do campo depois de \"X.\"");
      if (const db::SqlToken* mais = Seguinte(); mais && mais->kind == db::TokenKind::Symbol && mais->text == ".")
        throw Recusa("o critério só usa os campos da tela (\"" + t->text + ".\" não é um deles)");
    }
    const std::string nome =
        t->kind == db::TokenKind::QuotedIdent ? t->text.substr(1, t->text.size() >= 2 ? t->text.size() - 2 : 0) : t->text;
    const bool daTela = std::any_of(campos_.begin(), campos_.end(),
                                    [&](const std::string& c) { return db::SameSqlName(c, nome); });
    if (!daTela) throw Recusa("o critério só usa os campos da tela (\"" + nome + "\" não é um deles)");
    ++pos_;
  }

  std::vector<db::SqlToken> t_;
  size_t pos_ = 0;
  int profundidade_ = 0;
  const std::vector<std::string>& campos_;
};

}  // namespace

const std::vector<std::string>& FuncoesDoCriterio() {
  static const std::vector<std::string> funcoes{"UPPER",  "LOWER",  "TRIM",    "LTRIM",     "RTRIM",
                                                "SUBSTR", "LENGTH", "NVL",     "TRUNC",     "ROUND",
                                                "ABS",    "TO_DATE", "TO_CHAR", "TO_NUMBER"};
  return funcoes;
}

std::string ProblemaNoCriterio(const std::string& criterio, const std::vector<std::string>& campos) {
  // Quotes, comments and parentheses first: their messages say what is open.
  if (std::string problema = ProblemaNaCondicao(criterio); !problema.empty()) return problema;
  try {
    Leitor(db::TokenizeSql(criterio), campos).Le();
  } catch (const Recusa& r) {
    return r.what();
  }
  return {};
}
