/*
 * Walks the clients of a load list's orders, asks the lookup about the companies among them, and
 * writes each outcome to the database and to a coloured log. gerenciaConsultaClienteSefaz decides
 * whether a check is due and shows the dialog; its first activation starts executaConsultaSefaz,
 * which does the work row by row. The derived classes supply the SQL fragments and line endings
 * that differ, while the lookup comes from a replaceable factory. The outcome stays in bloqueado,
 * sMsg and qtdeNaoConsultado, to be read after the dialog closes and before it is freed.
 */
#include "billing/U_FaturamentoConsultaClienteSefaz.h"

#include <QString>
#include <cstdio>
#include <stdexcept>

#include "edoc/U_SEFAZ.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_ExpedicaoLogin.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

const QColor TF_ConsultaClienteSefaz::corVerde(0, 128, 0);
const QColor TF_ConsultaClienteSefaz::corVermelha(255, 0, 0);

namespace {

// The columns are 8, 31, 17 and 12 characters wide; 31 is the client code (8), a hyphen and the
// name (22). Line endings passed to Linha have to keep the last two widths, which is why "UF sem
// Webservice", 17 characters long, has no leading blank.
const char* const kBorda = "+--------+-------------------------------+-----------------+------------+";
const char* const kTitulo = "| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |";
const char* const kConsultaAutomatica = "Consulta Automática Sefaz";
const char* const kSemConexao =
    "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com conexão na Internet.";

// The lookup form of the fiscal side operations, owned by the dialog.
class ConsultaSEFAZ : public IConsultaCadastroContribuinte {
public:
  explicit ConsultaSEFAZ(ui::Component* dono) : form_(ui::Form::Create<TF_SEFAZ>(dono)) {}
  // The form also belongs to the dialog's components, so this must run before the dialog frees
  // them.
  ~ConsultaSEFAZ() override { ui::Free(form_); }
  int ConsultaCNPJ(const std::string& cnpj, const std::string& uf, double codigoEmpresa) override {
    return form_->ConsultaCNPJ(cnpj, uf, codigoEmpresa);
  }
  std::string XMLRetorno() const override { return form_->XMLCadastro.XML; }

private:
  TF_SEFAZ* form_;
};

// Blank when empty, padded or cut to 22 characters (not bytes).
std::string Nome22(const std::string& nome) {
  // Measured as a QString because accented letters take two bytes in UTF-8: "JOSÉ" is 4 characters
  // but 5 bytes, and padding by bytes would pull the column one place to the left.
  QString s = QString::fromStdString(nome);
  if (s.size() > 22) s.truncate(22);
  return s.leftJustified(22, ' ').toStdString();
}

// Right-aligns the whole part of a number in 8 places, so 1234 gets four leading blanks. A longer
// number is not cut; it widens its line. The buffer holds the longest possible long long with its
// sign.
std::string Direita8(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%8lld", static_cast<long long>(v));
  return buf;
}

}  // namespace

// Can be replaced before a dialog is created, to supply another lookup. An empty function, or one
// returning null, is accepted: each row that needs a lookup then ends as not checked.
std::function<std::unique_ptr<IConsultaCadastroContribuinte>(ui::Component*)>
    TF_ConsultaClienteSefaz::CriaConsultaCadastro = [](ui::Component* dono) {
      return std::unique_ptr<IConsultaCadastroContribuinte>(new ConsultaSEFAZ(dono));
    };

// Runs while the derived part does not exist yet, so none of the pure virtual methods may be
// called from here; they are first needed when the check runs.
TF_ConsultaClienteSefaz::TF_ConsultaClienteSefaz(ui::Component* owner, std::string_view name)
    : TF_Single_Form5(owner, name) {
  SetCaption("Consulta Cliente Sefaz");
  SetClientSize(640, 420);
  pnlConsulta = new ui::Panel(this, "pnlConsulta", this);
  pnlConsulta->SetAlign(ui::Align::Top);
  pnlConsulta->SetHeight(48);
  lblConsulta = new ui::Label(this, "lblConsulta", pnlConsulta);
  lblConsulta->SetBounds(8, 4, 400, 16);
  ProgressBar1 = new ui::ProgressBar(this, "ProgressBar1", pnlConsulta);
  ProgressBar1->SetBounds(8, 24, 620, 16);
  RichEdit1 = new ui::RichLog(this, "RichEdit1", this);
  RichEdit1->SetAlign(ui::Align::Client);
  QFont fixa("Monospace");
  fixa.setStyleHint(QFont::TypeWriter);
  fixa.setPointSize(9);
  RichEdit1->setFont(fixa);
  consulta_ = CriaConsultaCadastro ? CriaConsultaCadastro(this) : nullptr;
  OnActivate = ui::Handler(this, &TF_ConsultaClienteSefaz::FormActivate);
}

// Covers a destruction that did not pass through BeforeDestruction; after it, the pointer is
// already empty and the reset does nothing.
TF_ConsultaClienteSefaz::~TF_ConsultaClienteSefaz() { consulta_.reset(); }

void TF_ConsultaClienteSefaz::BeforeDestruction() {
  // Has to come before the inherited call, while the lookup form is still alive.
  consulta_.reset();
  TF_Single_Form5::BeforeDestruction();
}

TF_FaturamentoConsultaClienteSefaz::TF_FaturamentoConsultaClienteSefaz(ui::Component* owner)
    : TF_ConsultaClienteSefaz(owner, "F_FaturamentoConsultaClienteSefaz") {}

// Puts a child load list under its master. A list 502 whose master is 500 is found when 500 is
// asked for, and 500 itself, having no master, matches by its own number.
std::string TF_FaturamentoConsultaClienteSefaz::FiltroRomaneio() const {
  return "NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO";
}

// An order without a category, or whose category leaves the flag null, counts as 1 and has its
// remittance client checked.
std::string TF_FaturamentoConsultaClienteSefaz::CondicaoRemessa() const {
  return "NVL(CP.GERAR_NOTA_REMESSA, 1) = 1";
}

// Yields up to two rows per order: type 1 for the order's client and type 2 for its remittance
// client. The type travels with the row to GravaSituacao, which uses it to pick the column to
// write. The type 1 rows come first, each group in order number sequence.
std::string TF_ConsultaClienteSefaz::SqlConsulta() const {
  // The category is joined with LEFT JOIN so that orders without one stay in; the NVL tests then
  // treat them as asking for the check.
  const std::string base =
      "  FROM TALVO_VEN.PEDIDO P\n"
      "  JOIN TALVO_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
      "  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n";
  // The alias C is joined to a different client in each half, so the same column list serves both.
  const std::string colunas =
      " P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, C.CODIGO_CLIENTE, C.CGC, C.UF, NVL(C.NOME_FANTAZIA, ' ') NOME_FANTASIA,"
      " C.TIPO_PESSOA, COUNT(*) OVER () TOTAL\n";
  return "SELECT /*PRG #9001*/ X.* FROM (\n"
         "SELECT 1 TIPO_CONSULTA," + colunas + base +
         "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
         " WHERE " + FiltroRomaneio() + "\n"
         "   AND NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1\n"
         "UNION ALL\n"
         "SELECT 2 TIPO_CONSULTA," + colunas + base +
         "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE_REMESSA\n"
         " WHERE " + FiltroRomaneio() + "\n"
         "   AND P.CODIGO_CLIENTE_REMESSA IS NOT NULL\n"
         "   AND " + CondicaoRemessa() + "\n"
         ") X\n"
         " ORDER BY X.TIPO_CONSULTA, X.SEQUENCIAL_PEDIDO";
}

// Adds up the category flags, counting a missing category or a null flag as 1: flags 0, 0 and null
// give 1, so the dialog opens. With no orders the sum is null, turned into 0, and no dialog
// appears.
void TF_ConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio) {
  romaneioConsulta = romaneio;
  // Allows the same dialog object to run the check again for another load list.
  executou_ = false;
  db::Query q(&BaseDadosBiblioteca());
  q.SQL().Add("SELECT /*PRG #9001*/ NVL(SUM(NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1)), 0) CONSULTA");
  q.SQL().Add("  FROM TALVO_VEN.PEDIDO P");
  q.SQL().Add("  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO");
  q.SQL().Add(" WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
  q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
  q.Open();
  if (q.FieldByName("CONSULTA").AsFloat() > 0) {
    ShowModal();
  } else {
    // No check is due, so values from an earlier run are reset and the caller does not take them
    // for this load list's.
    bloqueado = false;
    qtdeNaoConsultado = 0;
  }
}

void TF_ConsultaClienteSefaz::FormActivate(ui::Component*) {
  if (executou_) return;
  // Set before the check starts, because the check processes pending events and the dialog may be
  // activated again in the middle of it.
  executou_ = true;
  executaConsultaSefaz();
}

void TF_ConsultaClienteSefaz::Linha(const std::string& texto, const QColor& cor) {
  RichEdit1->AddLine(texto, cor);
  // The check runs on the interface thread; without this the log and the progress bar would not
  // repaint until it ended. Other event handlers may therefore run between two lines.
  ui::Application::ProcessMessages();
}

// The most recent history row decides, with the higher id winning when two share the same date. A
// client with no history yields "N"; the caller treats only "B" as blocked.
std::string TF_ConsultaClienteSefaz::EstadoBloqueio(double cliente) {
  db::Query q(&BaseDadosBiblioteca());
  q.SQL().Add("SELECT /*PRG #9001*/ H.TIPO FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H");
  q.SQL().Add(" WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE");
  q.SQL().Add(" ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC LIMIT 1");
  q.ParamByName("CODIGO_CLIENTE").SetAsFloat(cliente);
  q.Open();
  return q.IsEmpty() ? std::string("N") : q.FieldByName("TIPO").AsString();
}

void TF_ConsultaClienteSefaz::GravaOcorrencia(double cliente, const std::string& historico, const std::string& cnpj,
                                              const std::string& xml) {
  db::Query q(&BaseDadosBiblioteca());
  q.SQL().Add("INSERT /*PRG #9001*/ INTO TALVO_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE,");
  q.SQL().Add("       DATA, DATA_CRIACAO, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, USUARIO, ARQUIVO, NOME_ARQUIVO)");
  q.SQL().Add("VALUES (TALVO_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE, SYSDATE, 'Z', 0, :HISTORICO,");
  q.SQL().Add("        USER, :ARQUIVO, DECODE(:NOME_ARQUIVO, NULL, NULL, :NOME_ARQUIVO || TO_CHAR(SYSDATE, 'DDMMYYYY') || '.xml'))");
  q.ParamByName("CODIGO_CLIENTE").SetAsFloat(cliente);
  q.ParamByName("HISTORICO").SetAsString(historico);
  // Without a reply the file and its name both go in as null. DECODE regards two nulls as equal,
  // so the name stays null instead of becoming a bare date with an extension.
  if (xml.empty()) {
    q.ParamByName("ARQUIVO").SetValue(db::Value());
    q.ParamByName("NOME_ARQUIVO").SetValue(db::Value());
  } else {
    q.ParamByName("ARQUIVO").SetValue(db::Value(db::Blob(xml.begin(), xml.end())));
    q.ParamByName("NOME_ARQUIVO").SetAsString(cnpj);
  }
  q.ExecSQL();
}

// Adds a row of type B, the one EstadoBloqueio looks for. A later row for the same client in this
// run is then found blocked and needs no second lookup.
void TF_ConsultaClienteSefaz::GravaBloqueio(double cliente) {
  db::Query q(&BaseDadosBiblioteca());
  q.SQL().Add("INSERT /*PRG #9001*/ INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO,");
  q.SQL().Add("       CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)");
  q.SQL().Add("VALUES (TALVO_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ', 'B',");
  q.SQL().Add("        :CODIGO_CLIENTE, USER, 7)");
  q.ParamByName("CODIGO_CLIENTE").SetAsFloat(cliente);
  q.ExecSQL();
}

// One statement serves both row types: DECODE writes the situation to the column of the given type
// and assigns the other column its own value. With type 2 the client's column is unchanged and
// SITUACAO_SEFAZ_REMESSA receives the letter.
void TF_ConsultaClienteSefaz::GravaSituacao(double pedido, int tipo, const std::string& situacao) {
  // A column name cannot be a bound parameter, so it is joined into the text; it comes from the
  // derived class, not from user input.
  const std::string coluna = ColunaSituacaoCliente();
  db::Query q(&BaseDadosBiblioteca());
  q.SQL().Add("UPDATE /*PRG #9001*/ TALVO_VEN.PEDIDO");
  q.SQL().Add("   SET " + coluna + " = DECODE(:TIPO, 1, :SITUACAO, " + coluna + "),");
  q.SQL().Add("       SITUACAO_SEFAZ_REMESSA = DECODE(:TIPO, 2, :SITUACAO, SITUACAO_SEFAZ_REMESSA)");
  q.SQL().Add(" WHERE SEQUENCIAL_PEDIDO = :PEDIDO");
  q.ParamByName("TIPO").SetAsInteger(tipo);
  q.ParamByName("SITUACAO").SetAsString(situacao);
  q.ParamByName("PEDIDO").SetAsFloat(pedido);
  q.ExecSQL();
}

// Codes are appended once per row, so a client blocked on two orders appears twice in sMsg.
void TF_ConsultaClienteSefaz::AdicionaBloqueado(double cliente) {
  bloqueado = true;
  const std::string codigo = std::to_string(static_cast<long long>(cliente));
  sMsg = sMsg.empty() ? codigo : sMsg + "\r" + codigo;
}

// Each row passes three stages: an already blocked client, a client that is not a company, and
// finally the lookup. The first two settle the row without calling the service. The counters and
// the log are cleared first, so a repeated run reports only itself.
void TF_ConsultaClienteSefaz::executaConsultaSefaz() {
  bloqueado = false;
  qtdeNaoConsultado = 0;
  sMsg.clear();
  RichEdit1->Clear();
  db::Query q(&BaseDadosBiblioteca());
  q.SQL().SetText(SqlConsulta());
  q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneioConsulta);
  q.Open();
  if (q.IsEmpty()) {
    Linha("NÃO EXISTEM PEDIDOS PARA CONSULTAR", Qt::black);
    return;
  }
  ProgressBar1->SetMax(static_cast<int>(q.FieldByName("TOTAL").AsInteger()));
  lblConsulta->SetCaption("Consultando o Romaneio... " + std::to_string(static_cast<long long>(romaneioConsulta)));
  Linha(kBorda, Qt::black);
  Linha(kTitulo, Qt::black);
  Linha(kBorda, Qt::black);
  for (q.First(); !q.Eof(); q.Next()) {
    ProgressBar1->StepIt();
    const double pedido = q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    const double cliente = q.FieldByName("CODIGO_CLIENTE").AsFloat();
    const int tipo = static_cast<int>(q.FieldByName("TIPO_CONSULTA").AsInteger());
    const std::string prefixo =
        "|" + Direita8(pedido) + "|" + Direita8(cliente) + "-" + Nome22(q.FieldByName("NOME_FANTASIA").AsString()) + "|";

    // The client is already blocked, so the order goes to the caller as blocked without a lookup,
    // and its situation column is left as it stands.
    if (EstadoBloqueio(cliente) == "B") {
      Linha(prefixo + " NAO CONSULTADO  |     SIM    |", corVermelha);
      AdicionaBloqueado(cliente);
      continue;
    }
    // Only companies are looked up by CNPJ; other clients are recorded as enabled straight away.
    if (q.FieldByName("TIPO_PESSOA").AsString() != "J") {
      GravaSituacao(pedido, tipo, "H");
      Linha(prefixo + FimPessoaFisica(), corVerde);
      continue;
    }

    const std::string cnpj = q.FieldByName("CGC").AsString();
    int resultado = 0;
    std::string xml;
    try {
      // Thrown inside the try on purpose: a missing lookup takes the same path as a failed one.
      if (!consulta_) throw std::runtime_error("sem consulta");
      resultado = consulta_->ConsultaCNPJ(cnpj, q.FieldByName("UF").AsString(), q.FieldByName("CODIGO_EMPRESA").AsFloat());
      xml = consulta_->XMLRetorno();
    } catch (const ui::EAbort&) {
      // An abort is a request to stop, so it leaves the whole run; the catch-all below would
      // otherwise turn it into one more unchecked row.
      throw;
    } catch (...) {
      // A lookup that failed checked nothing: the order counts as not checked.
      Linha("***ERRO NA CONSULTA A SEFAZ***", corVermelha);
      GravaSituacao(pedido, tipo, "N");
      qtdeNaoConsultado += 1;
      continue;
    }

    // Shared by the outcomes that prove nothing about the client: an occurrence with the
    // connection text, situation N and one more in the count. None of them blocks the client.
    auto naoConsultado = [&](const std::string& fim) {
      GravaOcorrencia(cliente, kSemConexao, cnpj, xml);
      GravaSituacao(pedido, tipo, "N");
      Linha(prefixo + fim, Qt::black);
      qtdeNaoConsultado += 1;
    };
    switch (resultado) {
      case 0:
        GravaOcorrencia(cliente, kConsultaAutomatica, cnpj, xml);
        GravaSituacao(pedido, tipo, "H");
        Linha(prefixo + " HABILITADO      |     NÃO    |", corVerde);
        break;
      case 1:
        GravaOcorrencia(cliente, kConsultaAutomatica, cnpj, xml);
        // The block goes into the client's history as well as the order, so it also holds for the
        // client's other orders.
        GravaBloqueio(cliente);
        GravaSituacao(pedido, tipo, "B");
        Linha(prefixo + " BLOQUEADO       |     SIM    |", corVermelha);
        AdicionaBloqueado(cliente);
        break;
      case 2:
        GravaOcorrencia(cliente, kConsultaAutomatica, cnpj, xml);
        // A state without the service cannot be asked, so the order counts as enabled and not as
        // unchecked.
        GravaSituacao(pedido, tipo, "H");
        Linha(prefixo + "UF sem Webservice|     NÃO    |", corVerde);
        break;
      case 9:
        naoConsultado(" NAO CONSULTADO  |     NÃO    |");
        break;
      case -1:
        if (xml.empty()) {
          // No reply at all (the service could not be reached): not checked, never exempt.
          naoConsultado(" NAO CONSULTADO  |     NÃO    |");
        } else {
          // The same code -1 with a reply text means exempt, which counts as enabled.
          GravaOcorrencia(cliente, kConsultaAutomatica, cnpj, xml);
          GravaSituacao(pedido, tipo, "H");
          Linha(prefixo + " ISENTO          |     NÃO    |", corVerde);
        }
        break;
      default:
        // A code not listed above is never taken as enabled; it counts as not checked.
        naoConsultado(FimResultadoDesconhecido());
        break;
    }
  }
  Linha(kBorda, Qt::black);
}

// Has three endings: true when the login connected, false when it did not, and an abort when the
// user lacks the right or the login form fails. Callers must let the abort pass and not expect
// false for a refused user.
bool TF_ConsultaClienteSefaz::validarPedidosSemConsulta() {
  db::Query q(&BaseDadosBiblioteca());
  q.SQL().Add(" SELECT f.libera_pedido_sem_sintegra, f.username ");
  q.SQL().Add("   FROM talvo_rh.funcionario f ");
  q.SQL().Add("  WHERE f.username = TRIM(USER) ");
  q.Open();
  if (q.IsEmpty() || q.FieldByName("libera_pedido_sem_sintegra").AsInteger() != 1) {
    ui::MessageDlg("Usuário sem permissão para Liberar Romaneio", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // Declared outside the try so that the handler can free the form if showing it fails.
  TF_ExpedicaoLogin* login = nullptr;
  bool conectou = false;
  try {
    login = ui::Form::Create<TF_ExpedicaoLogin>(this);
    login->ShowModal();
    // Copied out because the form is freed before the result is returned.
    conectou = login->Conectou;
  } catch (...) {
    if (login) ui::Free(login);
    ui::Abort();
  }
  ui::Free(login);
  return conectou;
}
