#include "foundation/U_TALVO.h"

#include <regex>

#include <QImage>
#include <QString>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <cstdio>

#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Controls.h"

namespace {

db::Connection& Sessao() {
  if (!DataModule_Library) throw std::logic_error("O módulo de dados da biblioteca não foi criado.");
  return DataModule_Library->Database1.Session();
}

std::string Upper(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The first column of the first row, or null.
db::Value Primeiro(const std::string& sql, const db::Params& params = {}) { return Sessao().QueryValue(sql, params); }

}  // namespace

// --- lookups, configuration and session facts --------------------------------

db::Value BuscaCampo(const std::string& tabela, const std::string& campo, const std::string& campoChave,
                     const db::Value& chave, const std::string& condicaoExtra) {
  std::string sql = "SELECT " + campo + " FROM " + tabela + " WHERE " + campoChave + " = :1";
  if (!condicaoExtra.empty()) sql += "\nAND (" + condicaoExtra + ")";
  // The key goes as text, as the database converts it back for the comparison.
  return Primeiro(sql, {{"1", chave.IsNull() ? db::Value() : db::Value(chave.AsString())}});
}

std::unique_ptr<db::QueryParams> BuscaRegistro(const std::string& tabela, const std::string& campos,
                                               const std::string& campoChave, const db::Value& chave,
                                               const std::string& condicaoExtra) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().Add("SELECT " + campos + " FROM " + tabela + " WHERE " + campoChave + " = :1");
  if (!condicaoExtra.empty()) q.SQL().Add("AND (" + condicaoExtra + ")");
  q.Params()[0].SetValue(chave);  // bound with its own type
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto out = std::make_unique<db::QueryParams>();
  for (int i = 0; i < q.FieldCount(); ++i) {
    db::Field& f = q.Fields(i);
    auto& p = out->CreateParam(f.DataType(), f.FieldName(), db::ParamDirection::InputOutput);
    p.SetValue(f.IsNull() ? db::Value(std::string()) : db::Value(f.AsString()));
  }
  return out;
}

std::unique_ptr<db::Query> AbreConsulta(const std::string& sql) {
  auto q = std::make_unique<db::Query>(&DataModule_Library->Database1);
  q->SQL().Clear();
  q->SQL().Add(sql);
  q->Open();
  return q;
}

db::Value LeConfiguracao(const std::string& coluna) { return Primeiro("SELECT " + coluna + " FROM TALVO.CONFIG_TALVO"); }

double ProximaSequencia(const std::string& sequencia) {
  const std::string nome = Trim(sequencia);
  // The name may come from a parameter column: only a sequence's (qualified) name goes into the statement.
  static const std::regex identificador(R"(^[A-Za-z_][A-Za-z0-9_$#]*(\.[A-Za-z_][A-Za-z0-9_$#]*)?$)");
  if (!std::regex_match(nome, identificador)) throw std::runtime_error("Nome de sequência inválido: " + nome);
  try {
    return Primeiro("SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL").AsFloat();
  } catch (const std::exception&) {
    throw std::runtime_error("Sequence " + nome + " não existe!");
  }
}

db::TDateTime DataHoraServidor() { return Primeiro("SELECT SYSDATE \"Data\" FROM DUAL").AsFloat(); }

std::string UsuarioAtual() { return Primeiro("select user \"USER\" from dual").AsString(); }

int64_t CodigoUsuarioAtual() { return Primeiro("select uid \"CODIGO_USER\" from dual").AsInteger(); }

int64_t EmpresaAtual() { return Primeiro("select TALVO.PKG_TALVO.Get_Empresa EMPRESA from dual").AsInteger(); }

std::string RazaoSocialEmpresa(double codigoEmpresa) {
  if (codigoEmpresa <= 0) return "<Todas>";
  return Upper(Primeiro("select RAZAO_SOCIAL NOME from TALVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
                        {{"empresa", codigoEmpresa}})
                   .AsString());
}

std::unique_ptr<QImage> LogotipoEmpresa() {
  try {
    db::Value logo =
        Primeiro("SELECT LOGOTIPO FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = TALVO.PKG_TALVO.GET_EMPRESA");
    if (logo.IsNull()) return nullptr;
    const db::Blob bytes = logo.IsBlob() ? logo.AsBlob() : db::Blob(logo.AsString().begin(), logo.AsString().end());
    auto image = std::make_unique<QImage>();
    if (!image->loadFromData(bytes.data(), static_cast<int>(bytes.size()))) return nullptr;
    return image;
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::string RamoAtividadeEmpresa(double codigoEmpresa) {
  return Primeiro("SELECT RAMO_ATIVIDADE FROM TALVO_FIS.EMPRESA  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ",
                  {{"CODIGO_EMPRESA", codigoEmpresa}})
      .AsString();
}

int64_t EntidadeAtiva(double idEntidade) {
  return Primeiro(" select ativa    from talvo_ven.entidade   where id_entidade = :id_entidade ",
                  {{"id_entidade", idEntidade}})
      .AsInteger();
}

double LayoutExportacaoAtivo(double idLayoutExp) {
  return Primeiro("SELECT ativo FROM talvo_ven.layout_exp WHERE id_layout_exp = :id_layout_exp",
                  {{"id_layout_exp", idLayoutExp}})
      .AsFloat();
}

std::string NomeParametroBanco() { return Primeiro("select UPPER(min(name)) NAME from TALVO.parameters").AsString(); }

bool UsuarioTemPapel(const std::string& papel) {
  // Direct grants only: a role reached through another role does not count.
  return !Primeiro("SELECT USERNAME FROM \"SYS.ROLE_GRANTS\" WHERE ROLE = UPPER(:ROLE) AND USERNAME = USER",
                   {{"ROLE", papel}})
              .IsNull();
}

std::string MensagemBanco(const std::string& mensagem) {
  std::string traducao =
      Primeiro("select talvo.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual", {{"mensagem", mensagem}})
          .AsString();
  return Trim(traducao).empty() ? mensagem : traducao;
}

int64_t LiberaVencimentoPagar(const std::string& numeroTitulo, const std::string& usuario, double codigoEmpresa,
                              double codigoFornecedor, db::TDateTime vencimento) {
  return Primeiro(
             "select talvo_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa, :codigo_fornecedor, "
             ":numero_titulo, :usuario_liberado, :data_vencimento) liberacao from TALVO.dual",
             {{"codigo_empresa", codigoEmpresa},
              {"codigo_fornecedor", codigoFornecedor},
              {"numero_titulo", numeroTitulo},
              {"usuario_liberado", usuario},
              {"data_vencimento", vencimento}})
      .AsInteger();
}

std::string FormataNumeroTituloReceber(const std::string& numeroTitulo, const std::string& separador,
                                       const std::string& formato, double parcela, double codigoEmpresa) {
  return Primeiro(
             "select talvo_fin.pkg_titulo_receber.formatanumerotituloreceber(:p_codigo_empresa, :p_numero_titulo, "
             ":p_parcela, :p_separador, :p_formato) retorno from TALVO.config_talvo",
             {{"p_codigo_empresa", codigoEmpresa},
              {"p_numero_titulo", numeroTitulo},
              {"p_parcela", parcela},
              {"p_separador", separador},
              {"p_formato", formato}})
      .AsString();
}

bool PermiteAcaoSemRestricao(const std::string&, const std::string&) { return true; }

// --- scratch lists, audit log and integration registry ------------------------

void LimpaClausulaIn(int chave) {
  db::Params p{{"Chave", chave}};
  Sessao().Execute("DELETE TALVO.CLAUSULA_IN WHERE CHAVE = :Chave", p);
}

namespace {

// The column of a scratch list that keeps a value of this kind.
const char* ColunaClausulaIn(TVariant::Kind kind) {
  using K = TVariant::Kind;
  switch (kind) {
    case K::SmallInt:
    case K::Integer:
    case K::Byte:
    case K::Single:
    case K::Double:
    case K::Currency: return "NUMERO";
    case K::Date: return "DATA";
    case K::String: return "CARACTER";
    default: throw std::runtime_error("Tipo de dado inválido!");
  }
}

// The insert of n rows of one column: n is a power of two up to 1 024, so a
// session prepares at most 11 texts per column whatever the lengths of its lists.
std::string InsertClausulaIn(const std::string& coluna, size_t n) {
  std::string sql = "INSERT INTO TALVO.CLAUSULA_IN (CHAVE, " + coluna + ") VALUES ";
  for (size_t i = 0; i < n; ++i) sql += (i ? ", (:CHAVE, :D" : "(:CHAVE, :D") + std::to_string(i) + ")";
  return sql;
}

}  // namespace

void InsereClausulaIn(int chave, const TVariant& dado) {
  const std::string coluna = ColunaClausulaIn(dado.kind);
  // Bound with its own type: the column keeps a number or a date, not text.
  db::Params p{{"CHAVE", chave}, {"DADOS", dado.value}};
  Sessao().Execute("INSERT INTO TALVO.CLAUSULA_IN ( CHAVE , \n" + coluna + (coluna == "DATA" ? " )" : " ) ") +
                       "\nVALUES ( :CHAVE , :DADOS )",
                   p);
}

void InsereClausulaIn(int chave, const std::vector<TVariant>& dados) {
  constexpr size_t kMaximo = 1024;
  std::vector<const char*> colunas;
  colunas.reserve(dados.size());
  for (const TVariant& d : dados) colunas.push_back(ColunaClausulaIn(d.kind));
  db::Connection& sessao = Sessao();
  // Runs of values of one column, each in inserts of 1 024, 512 ... rows.
  for (size_t inicio = 0; inicio < dados.size();) {
    size_t fim = inicio;
    while (fim < dados.size() && std::string_view(colunas[fim]) == colunas[inicio]) ++fim;
    while (inicio < fim) {
      size_t n = kMaximo;
      while (n > fim - inicio) n /= 2;
      db::Params p;
      p.reserve(n + 1);
      p.push_back({"CHAVE", chave});
      for (size_t i = 0; i < n; ++i) p.push_back({"D" + std::to_string(i), dados[inicio + i].value});
      sessao.Execute(InsertClausulaIn(colunas[inicio], n), p);
      inicio += n;
    }
  }
}

bool LogAuditoriaHabilitado = false;

void GravaLogAuditoria(const std::string& log, const std::string& acao, const std::string& formulario) {
  db::Value ativa = LeConfiguracao("ativa_log_auditoria");
  if (ativa.IsNull() || ativa.AsFloat() != 0) return;
  if (UsuarioAtual() == "TALVO" || !LogAuditoriaHabilitado) return;
  db::Connection& s = Sessao();
  // The row joins whatever the session is doing; its own savepoint keeps a failed
  // insert from touching the caller's pending work, which is never committed here.
  try {
    db::Connection::StatementScope escopo(s);
    db::Params p{{"form", formulario}, {"action", acao}, {"log", log}};
    s.Execute(
        "insert into TALVO.LOG_TALVO (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
        "    values (USER, sysdate, :form, :action, :log )",
        p);
    escopo.Release();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "talvo: audit row not written (%s): %s\n", formulario.c_str(), e.what());
  }
}

bool RecursoIntegracaoConfigurado(const std::string& nomeApi, const std::string& nomeRecurso) {
  return !Primeiro(
              "SELECT 1 FROM TALVO_MAT.INTEGRACAO_API A\n"
              "  JOIN TALVO_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API\n"
              " WHERE UPPER(R.NOME_RECURSO) = UPPER(:NomeRecurso)\n"
              "   AND UPPER(A.NOME) LIKE '%' || UPPER(:nomeApi) || '%'\n"
              "   AND A.URL IS NOT NULL",
              {{"NomeRecurso", nomeRecurso}, {"nomeApi", nomeApi}})
              .IsNull();
}

// --- user preferences -----------------------------------------------------------

namespace {

void ForEachCheckBox(ui::Control* container, const std::function<void(ui::CheckBox&)>& fn) {
  for (ui::Control* c : ui::ChildControls(container->Widget())) {
    if (auto* box = dynamic_cast<ui::CheckBox*>(c)) fn(*box);
    ForEachCheckBox(c, fn);
  }
}

// "True"/"False" and the other texts a Boolean reads from; nullopt when none.
std::optional<bool> TextoBooleano(std::string t) {
  t = Upper(Trim(t));
  if (t == "TRUE" || t == "1" || t == "-1" || t == "T" || t == "YES" || t == "Y") return true;
  if (t == "FALSE" || t == "0" || t == "F" || t == "NO" || t == "N") return false;
  return std::nullopt;
}

}  // namespace

std::string GravaMarcacoesIni(ui::Control* container) {
  std::string ini;
  ForEachCheckBox(container, [&](ui::CheckBox& box) {
    ini += "[" + box.Name() + "]\r\nChecked=" + (box.Checked() ? "True" : "False") + "\r\n\r\n";
  });
  return ini;
}

void LeMarcacoesIni(ui::Control* container, const std::string& ini) {
  // Sections and their "Checked" values, read once.
  std::map<std::string, std::string> checked;
  std::string section;
  size_t pos = 0;
  while (pos <= ini.size()) {
    size_t end = ini.find('\n', pos);
    std::string line = ini.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = Trim(line);
    if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
      section = Upper(line.substr(1, line.size() - 2));
    } else if (auto eq = line.find('='); eq != std::string::npos && Upper(Trim(line.substr(0, eq))) == "CHECKED") {
      checked[section] = line.substr(eq + 1);
    }
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  ForEachCheckBox(container, [&](ui::CheckBox& box) {
    auto it = checked.find(Upper(box.Name()));
    if (it == checked.end()) return;
    // A value that is no Boolean leaves that box as it is.
    if (auto v = TextoBooleano(it->second)) box.SetChecked(*v);
  });
}

void GravaPreferenciasUsuario(const std::string& chave, ui::GroupBox* grupo) {
  const std::string ini = GravaMarcacoesIni(grupo);
  db::Params p{{"PREFERENCIA", db::Blob(ini.begin(), ini.end())}, {"FORM", chave}};
  db::Connection& s = Sessao();
  if (s.Execute("UPDATE TALVO.PREFERENCIA_USUARIO \n   SET PREFERENCIA = :PREFERENCIA \n WHERE USERNAME = USER \n"
                "   AND FORM = :FORM ",
                p) == 0)
    s.Execute("INSERT INTO TALVO.PREFERENCIA_USUARIO ( \n  ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA) \n"
              "VALUES ( \n  TALVO.SQ_PREFERENCIA_USUARIO.NEXTVAL, USER, :FORM, :PREFERENCIA )",
              p);
}

void LePreferenciasUsuario(const std::string& chave, ui::GroupBox* grupo) {
  db::Value v = Primeiro("SELECT P.PREFERENCIA \n  FROM TALVO.PREFERENCIA_USUARIO P \n WHERE P.USERNAME = USER \n"
                         "   AND P.FORM = :FORM ",
                         {{"FORM", chave}});
  if (v.IsNull()) return;  // nothing stored: every box stays as it is
  LeMarcacoesIni(grupo, v.AsString());
}
