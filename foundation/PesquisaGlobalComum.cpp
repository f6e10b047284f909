#include "foundation/PesquisaGlobalComum.h"

#include <QString>
#include <algorithm>
#include <stdexcept>

#include "foundation/TitleClickSort.h"
#include "foundation/U_Datamodule_Library.h"

const std::vector<std::string>& OperadoresPesquisa2() {
  static const std::vector<std::string> ops = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
  return ops;
}

const std::vector<std::string>& OperadoresPesquisa5() {
  static const std::vector<std::string> ops = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
  return ops;
}

std::string Apara(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

std::string Maiusculas(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }
std::string Minusculas(const std::string& s) { return QString::fromStdString(s).toLower().toStdString(); }

namespace {

// The LIKE pattern of the three text operators, empty for the comparisons.
bool Padrao(const std::string& operador, const std::string& valor, std::string& padrao) {
  if (operador == "Contendo") padrao = "%" + valor + "%";
  else if (operador == "Iniciado") padrao = valor + "%";
  else if (operador == "Finalizado") padrao = "%" + valor;
  else return false;
  return true;
}

void ConfereOperador(const std::string& operador) {
  const auto& ops = OperadoresPesquisa2();
  if (std::find(ops.begin(), ops.end(), operador) == ops.end())
    throw std::invalid_argument("Operador de pesquisa inválido: " + operador);
}

std::string Literal(const std::string& v) {
  std::string out = "'";
  for (char c : v) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

}  // namespace

std::string PredicadoTexto(const std::string& operador, const std::string& valor) {
  ConfereOperador(operador);
  const std::string v = Apara(valor);
  std::string padrao;
  if (Padrao(operador, v, padrao)) return "LIKE " + Literal(padrao) + " ";
  return operador + " " + Literal(v) + " ";
}

CondicaoPesquisa MontaCondicao(ModoCaixa modo, const std::string& coluna, const std::string& operador,
                               const std::string& palavra) {
  ConfereOperador(operador);
  std::string expressao = QuotedFieldName(coluna);
  std::string valor = palavra;
  if (modo == ModoCaixa::Maiusculas) {
    expressao = "Upper(" + expressao + ")";
    valor = Maiusculas(valor);
  } else if (modo == ModoCaixa::Minusculas) {
    expressao = "Lower(" + expressao + ")";
    valor = Minusculas(valor);
  }
  valor = Apara(valor);
  CondicaoPesquisa c;
  const std::string parametro = std::string(":") + kParametroPesquisa + " ";
  if (Padrao(operador, valor, c.valor)) {
    c.linha = "WHERE " + expressao + " LIKE " + parametro;
  } else {
    c.valor = valor;
    c.linha = "WHERE " + expressao + " " + operador + " " + parametro;
  }
  return c;
}

void AplicaCondicao(db::Query& query, const CondicaoPesquisa& c) {
  db::SqlText& sql = query.SQL();
  sql.BeginUpdate();
  try {
    const int w = sql.IndexOfLast(kClausulaWhere);
    const int o = sql.IndexOfLast(kClausulaOrderBy);
    if (w < 0 || o < w) throw std::logic_error("Consulta sem as marcas de filtro e ordem");
    for (int i = w; i < o; ++i) sql.Delete(w);
    sql.Insert(w, kClausulaWhere);
    sql.Insert(w + 1, c.linha);
  } catch (...) {
    sql.EndUpdate();
    throw;
  }
  sql.EndUpdate();
  query.ParamByName(kParametroPesquisa).SetAsString(c.valor);
}

db::Database& BaseDadosBiblioteca() {
  if (!DataModule_Library) throw std::logic_error("Data_Base: a biblioteca não tem módulo de dados");
  return DataModule_Library->Database1;
}

std::vector<std::string> NomesCampos(const db::DataSet& ds) {
  std::vector<std::string> out;
  for (int i = 0; i < ds.FieldCount(); ++i) out.push_back(const_cast<db::DataSet&>(ds).Fields(i).FieldName());
  return out;
}

void SincronizaColunas(ui::GridView& grid) {
  db::DataSet* ds = grid.DataSet();
  if (!ds || !ds->Active()) return;
  const std::vector<std::string> campos = NomesCampos(*ds);
  bool iguais = static_cast<int>(campos.size()) == grid.ColumnCount();
  for (int i = 0; iguais && i < grid.ColumnCount(); ++i) iguais = grid.Column(i)->FieldName() == campos[static_cast<size_t>(i)];
  if (iguais) return;
  while (grid.ColumnCount() > 0) ui::Free(grid.Column(grid.ColumnCount() - 1));
  grid.CreateAllColumns();
  // New columns as wide as their title and the rows found (a long description up to a limit),
  // so a lookup shows what the clerk chooses from; a later search keeps what the clerk resized.
  grid.Flush();
  grid.ApplyBestFit();
  constexpr int kLarguraMaxima = 420;
  for (int i = 0; i < grid.ColumnCount(); ++i)
    if (grid.Column(i)->Width() > kLarguraMaxima) grid.Column(i)->SetWidth(kLarguraMaxima);
}

RadioButton::RadioButton(ui::Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QRadioButton>(owner, name, parent) {}

std::string RadioButton::Caption() const { return text().toStdString(); }
void RadioButton::SetCaption(const std::string& c) { setText(QString::fromStdString(c)); }
