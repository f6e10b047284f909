#pragma once
// What the global lookup dialogs share: the search style, the operator lists,
// the search condition (the typed word always travels as a bound value, so
// no input can change the statement), the grid columns that follow whatever
// columns the caller's statement returns, and the radio button of their
// search panels.
#include <QRadioButton>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Control.h"
#include "platform/ui/Grid.h"

enum pgStyle { pgSingle, pgWordSearch };

// Operators of TF_PesquisaGlobal2, and of TF_PesquisaGlobal5 / 5Report.
const std::vector<std::string>& OperadoresPesquisa2();
const std::vector<std::string>& OperadoresPesquisa5();

// The search condition for an operator with the value as a text literal
// (trimmed, a single quote inside doubled): "Contendo" -> "LIKE '%v%' ".
std::string PredicadoTexto(const std::string& operador, const std::string& valor);

// How the typed word is compared: "&Maiúsculas", "Mi&núsculas", "&Idêntico".
enum class ModoCaixa { Maiusculas, Minusculas, Identico };

// The parameter that carries the word in the search condition.
inline constexpr const char* kParametroPesquisa = "VALOR_PESQUISA";

struct CondicaoPesquisa {
  std::string linha;  // "WHERE Upper(\"NOME\") LIKE :VALOR_PESQUISA "
  std::string valor;  // "%ABC%"
};
// The condition line on a column and the value bound to it: the same
// comparison PredicadoTexto writes out, with the value as a parameter.
CondicaoPesquisa MontaCondicao(ModoCaixa modo, const std::string& coluna, const std::string& operador,
                               const std::string& palavra);

// Replaces the lines from the last WHERE marker up to the last ORDER BY marker
// by the marker and the condition, and binds the word.
void AplicaCondicao(db::Query& query, const CondicaoPesquisa& c);

// Upper / lower case as the database's Upper and Lower do (accented letters too).
std::string Maiusculas(const std::string& s);
std::string Minusculas(const std::string& s);
std::string Apara(const std::string& s);

// The library's database object ("Data_Base"); fails when the library has no data module.
db::Database& BaseDadosBiblioteca();

// Closes a lookup's query when an Open ends and lets go of the database
// object: the dialogs outlive the data module (one of them even LibExit).
struct FechaConsulta {
  db::Query& q;
  ~FechaConsulta() {
    try {
      q.Close();
    } catch (...) {
    }
    q.SetDatabase(nullptr);
  }
};

// Gives the grid one column per field of its open dataset, rebuilding the
// columns only when the fields changed (so widths survive a re-sort); new
// columns fit their title and the rows found, at most 420 pixels.
void SincronizaColunas(ui::GridView& grid);

// Column names of an open dataset, in order.
std::vector<std::string> NomesCampos(const db::DataSet& ds);

// A single radio button; buttons on one parent exclude each other.
class RadioButton : public ui::WidgetControl<QRadioButton> {
public:
  RadioButton(ui::Component* owner, std::string_view name, QWidget* parent = nullptr);
  std::string Caption() const;
  void SetCaption(const std::string& c);
  bool Checked() const { return isChecked(); }
  void SetChecked(bool on) { setChecked(on); }
};
