#pragma once
// Global routines every screen calls: one value of one table, the
// configuration row, sequences, the server clock, the session's user and
// company, database messages, scratch lists, the audit log and the
// integration registry. Each works on the shared database object (the host's
// session); each asks the database again on every call.
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"

class QImage;
namespace ui {
class GroupBox;
class Control;
}

// A value whose kind matters to the callee as it did to a Delphi variant:
// a date is not a float, a Boolean is not an integer.
struct TVariant {
  enum class Kind { Empty, Null, SmallInt, Integer, Byte, Word, Int64, Single, Double, Currency, Date, String, Boolean };
  Kind kind = Kind::Empty;
  db::Value value;

  static TVariant Int(int64_t v) { return {Kind::Integer, db::Value(v)}; }
  static TVariant Float(double v) { return {Kind::Double, db::Value(v)}; }
  static TVariant Date(db::TDateTime v) { return {Kind::Date, db::Value(v)}; }
  static TVariant Str(std::string v) { return {Kind::String, db::Value(std::move(v))}; }
  static TVariant Bool(bool v) { return {Kind::Boolean, db::Value(static_cast<int64_t>(v))}; }
  static TVariant NullValue() { return {Kind::Null, db::Value()}; }
};

// --- lookups, configuration and session facts --------------------------------

// The column's value in the first row whose key column equals key; null when no row.
// extra, when given, is ANDed as a second SQL line.
db::Value BuscaCampo(const std::string& tabela, const std::string& campo, const std::string& campoChave,
                     const db::Value& chave, const std::string& condicaoExtra = "");
// The columns of the first row found, one input-output parameter per column
// with its name and type and its value as text ("" for null); none when no row.
std::unique_ptr<db::QueryParams> BuscaRegistro(const std::string& tabela, const std::string& campos,
                                               const std::string& campoChave, const db::Value& chave,
                                               const std::string& condicaoExtra = "");
// A new query on the shared database object with the text, already open.
std::unique_ptr<db::Query> AbreConsulta(const std::string& sql);
// One column of the one-row TALVO.CONFIG_TALVO; null when no row or null value.
db::Value LeConfiguracao(const std::string& coluna);
// Next value of a sequence; "Nome de sequência inválido: <name>" for anything but a plain or
// qualified name (a name read from a parameter column never reaches the statement), and
// "Sequence <name> não existe!" on any failure of the read.
double ProximaSequencia(const std::string& sequencia);
db::TDateTime DataHoraServidor();
std::string UsuarioAtual();
int64_t CodigoUsuarioAtual();
// The current company (0 when the session has none).
int64_t EmpresaAtual();
// Upper-case company name; "<Todas>" for a code of 0 or less.
std::string RazaoSocialEmpresa(double codigoEmpresa);
// The current company's logo, or none (never raises).
std::unique_ptr<QImage> LogotipoEmpresa();
std::string RamoAtividadeEmpresa(double codigoEmpresa);
int64_t EntidadeAtiva(double idEntidade);
double LayoutExportacaoAtivo(double idLayoutExp);
std::string NomeParametroBanco();
// True when the session user holds the role by a direct grant.
bool UsuarioTemPapel(const std::string& papel);
// The database's translation of a message, or the message unchanged.
std::string MensagemBanco(const std::string& mensagem);
int64_t LiberaVencimentoPagar(const std::string& numeroTitulo, const std::string& usuario, double codigoEmpresa,
                              double codigoFornecedor, db::TDateTime vencimento);
std::string FormataNumeroTituloReceber(const std::string& numeroTitulo, const std::string& separador,
                                       const std::string& formato, double parcela, double codigoEmpresa);
// The print dialogs' permission hook: grants every action. Screens that need
// real rights read the session's rights (get_NO_INSERT …) instead.
bool PermiteAcaoSemRestricao(const std::string& acao, const std::string& formulario);

// --- scratch lists, audit log and integration registry ------------------------

void LimpaClausulaIn(int chave);
// Adds one value to a list: numbers to NUMERO, dates to DATA, texts to
// CARACTER; any other kind raises "Tipo de dado inválido!".
void InsereClausulaIn(int chave, const TVariant& dado);
// Adds the values to a list in their order, each where the one-value form puts
// it, in a few statements (one per 1 024 values at most) instead of one per
// value: a screen handing over thousands of ticked rows. Every value's kind is
// checked before anything is written.
void InsereClausulaIn(int chave, const std::vector<TVariant>& dados);

// Set by the browse screens when they are created; never reset.
extern bool LogAuditoriaHabilitado;
// Writes one audit row when auditing is on. The row joins the session's
// current work instead of committing it; a failure to write it is logged and
// otherwise ignored.
void GravaLogAuditoria(const std::string& log, const std::string& acao, const std::string& formulario);

// Store and restore the checked state of every check box inside a group box
// (at any depth), per session user and key, as INI text
// ("[CheckBoxName]" / "Checked=True"). Storing commits nothing by itself.
void GravaPreferenciasUsuario(const std::string& chave, ui::GroupBox* grupo);
void LePreferenciasUsuario(const std::string& chave, ui::GroupBox* grupo);
// The walkers: INI text of the check boxes under a container, and applying one.
std::string GravaMarcacoesIni(ui::Control* container);
void LeMarcacoesIni(ui::Control* container, const std::string& ini);

bool RecursoIntegracaoConfigurado(const std::string& nomeApi, const std::string& nomeRecurso);
