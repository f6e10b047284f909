// The conference tab of a purchase invoice: clearing its divergences directly (with and without
// the clearance login and its permission row) or through the approval workflow, the lock a pending
// request puts on the form, sending the divergences to analysis and undoing it, the payment
// protocol written to PDF, and the reclassification posted to a local webhook inside the save
// ("OK", a refusal, a time-out), on both back-ends.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "NotaEntradaFixture.h"
#include "foundation/U_Login_Confirmacao.h"
#include "platform/db/Routines.h"
#include "platform/report/FonteDeLinhas.h"
#include "platform/report/JanelaPreview.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Consulta_Divergencia_Baixar.h"
#include "services/Webhooks_API_Conn.h"

namespace nota_entrada_teste {
namespace {

// The webhook service on plain HTTP of the loopback: each post recorded, answered with the reply
// the test set, after the delay it set.
class WebhookFalso {
public:
  WebhookFalso() {
    srv_.Post("/webhooks/reclassificacao", [this](const httplib::Request& r, httplib::Response& res) {
      int espera;
      {
        std::lock_guard<std::mutex> g(m_);
        corpos_.push_back(r.body);
        espera = esperaMs_;
      }
      if (espera) std::this_thread::sleep_for(std::chrono::milliseconds(espera));
      std::lock_guard<std::mutex> g(m_);
      res.set_content(resposta_, "application/json");
    });
    porta_ = srv_.bind_to_any_port("127.0.0.1");
    t_ = std::thread([this] { srv_.listen_after_bind(); });
    while (!srv_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~WebhookFalso() {
    srv_.stop();
    t_.join();
  }
  std::string Endereco() const { return "http://127.0.0.1:" + std::to_string(porta_); }
  void Responde(const std::string& corpo, int esperaMs = 0) {
    std::lock_guard<std::mutex> g(m_);
    resposta_ = corpo;
    esperaMs_ = esperaMs;
  }
  std::vector<std::string> Corpos() {
    std::lock_guard<std::mutex> g(m_);
    return corpos_;
  }

private:
  httplib::Server srv_;
  std::thread t_;
  int porta_ = 0;
  std::mutex m_;
  std::vector<std::string> corpos_;
  std::string resposta_ = "{\"status\":\"OK\",\"message\":\"recebido\"}";
  int esperaMs_ = 0;
};

class NotaEntradaConferencia : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    // The validation leaves the divergences each test writes (the real routine has its own tests).
    if (const db::Routine* r = db::FindRoutine("TALVO_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA")) validar_ = *r;
    db::RegisterRoutine("TALVO_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA", db::RoutineKind::Procedure,
                        [this](db::Connection&, std::vector<db::Value>&) {
                          ++validacoes;
                          return db::Value();
                        });
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, FORMA_BAIXAR_DIVERGENCIA) VALUES (1, 0)");
    Sql("INSERT INTO TALVO_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, PERMITE_BAIXAR_DIVERGENCIA_NE) VALUES (1, 0)");
  }
  void TearDown() override {
    if (!validar_.name.empty())
      db::RegisterRoutine(validar_.name, validar_.kind, validar_.fn);
    NotaEntradaFixture::TearDown();
  }

  // A paper invoice (model 01, saved without an access key) in the situation given, open on the form.
  void Abre(int seq, const char* situacao, int numero = 0) {
    Insere({.seq = seq, .numero = numero, .situacao = situacao});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 2, ESPECIE = 'NF'");
    Lista();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(seq)));
    D().MainTable = &Q();
    Q().Edit();
    D().FormShowDetalhe(&D());
  }
  void Divergencia(int id, int nota, const char* tipo, const char* situacao = "P", const char* classe = "NO") {
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, TIPO,"
        " SITUACAO, TIPO_DIVERGENCIA, DESCRICAO, VALOR_A, VALOR_B) VALUES (:i, :n, :t, :s, :c, :d, '10,00', '12,00')",
        {{"i", id}, {"n", nota}, {"t", tipo}, {"s", situacao}, {"c", classe},
         {"d", std::string(tipo) == "O" ? "Preço acima da ordem de compra" : "Quantidade abaixo da tolerância"}});
  }
  std::string Situacao(int nota) {
    return Valor("SELECT SITUACAO FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}})
        .AsString();
  }
  // The justification dialog answers with the text (empty: cancelled).
  void Justifica(const std::string& texto) {
    dialogs->On("TF_Consulta_Divergencia_Baixar", [texto](ui::Form& f) {
      auto& j = static_cast<TF_Consulta_Divergencia_Baixar&>(f);
      if (texto.empty()) return static_cast<int>(ui::mrCancel);
      j.Memo1->SetText(texto);
      j.B_OKClick(j.B_OK);
      return static_cast<int>(j.GetModalResult());
    });
  }
  void Baixa() {
    try {
      D().b_baixarClick(D().b_baixar);
    } catch (const ui::EAbort&) {
    }
  }

  int validacoes = 0;
  db::Routine validar_;
};

// Directly: the justification closes the invoice 'F' with who cleared it and when; the login asked
// by the company's parameter must be confirmed and its user listed for the company.
TEST_F(NotaEntradaConferencia, DirectClearingClosesTheInvoiceWithTheLoginAndPermissionTheCompanyAsks) {
  const struct {
    const char* caso;
    int pedeLogin;
    bool conecta;
    const char* usuario;
    bool listado;
    const char* aviso;
    const char* situacao;
  } casos[] = {
      {"no login asked", 0, false, "", false, nullptr, "F"},
      {"login not confirmed", 1, false, "ana", true, nullptr, "V"},
      {"user without permission", 1, true, "beto", false,
       "ATENÇÃO! Usuário sem permissão para Baixar Divergência!\rVerifique em Parâmetros de Materiais, aba Compras, "
       "sub-aba Usuários!",
       "V"},
      {"user listed (typed in lower case)", 1, true, " ana ", true, nullptr, "F"},
  };
  int seq = 6310, logins = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Sql("UPDATE TALVO_MAT.PARAMETRO_MATERIAIS SET PERMITE_BAIXAR_DIVERGENCIA_NE = :p", {{"p", c.pedeLogin}});
    Sql("DELETE FROM TALVO_MAT.PARAMETRO_MATERIAIS_USUARIO_CP");
    if (c.listado) Sql("INSERT INTO TALVO_MAT.PARAMETRO_MATERIAIS_USUARIO_CP (CODIGO_EMPRESA, USUARIO) VALUES (1, 'ANA')");
    if (lista) {
      ui::Free(lista);
      lista = nullptr;
    }
    Abre(++seq, "V");
    Divergencia(seq * 10, seq, "A");
    dialogs->On("TF_Login_Confirmacao", [&c](ui::Form& f) {
      auto& l = static_cast<TF_Login_Confirmacao&>(f);
      l.Usuario->SetText(c.usuario);
      l.conectou = c.conecta;
      return c.conecta ? ui::mrOk : ui::mrCancel;
    });
    Justifica("Diferença aceita pelo comprador");
    if (c.aviso) Espera(c.aviso);
    Baixa();
    EXPECT_EQ(Situacao(seq), c.situacao);
    logins += c.pedeLogin;
    EXPECT_EQ(dialogs->Count("TF_Login_Confirmacao"), logins);
    dialogs->Remove("TF_Login_Confirmacao");
    if (std::string(c.situacao) == "F") {
      EXPECT_EQ(Valor("SELECT JUSTIFICATIVA_BAIXA_DIVERGEN FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                      {{"n", seq}}).AsString(),
                "Diferença aceita pelo comprador");
      EXPECT_EQ(Valor("SELECT UPPER(USUARIO_BAIXA_DIVERGENCIA) FROM TALVO_MAT.NOTA_ENTRADA"
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", seq}}).AsString(),
                Valor("SELECT UPPER(USER) FROM DUAL").AsString());
      EXPECT_FALSE(Valor("SELECT DATA_BAIXA_DIVERGENCIA FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                         {{"n", seq}}).IsNull());
      EXPECT_EQ(D().b_conferir_nota->Caption(), "&Reabrir Nota");
    }
    EXPECT_EQ(messages->Pending(), 0u);
  }
}

// Only unresolved obligatory divergences block either route, as the close verdict counts them;
// a physical-receipt divergence cannot be cleared under stock-control version 2.
TEST_F(NotaEntradaConferencia, OnlyUnresolvedObligatoryDivergencesBlockClearing) {
  Abre(6311, "D");
  Divergencia(1, 6311, "O", "P");
  Divergencia(2, 6311, "A", "P");
  Justifica("não deve ser pedida");
  Espera("É necessário resolver todas as divergências do tipo \"Obrigatório!\"");
  Baixa();
  EXPECT_EQ(dialogs->Count("TF_Consulta_Divergencia_Baixar"), 0);
  EXPECT_EQ(Situacao(6311), "D");
  EXPECT_EQ(validacoes, 1);
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 1");
  Espera("Para baixar divergências pelo workflow é necessário resolver todas as divergências do tipo \"Obrigatório!\"");
  Baixa();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.APROVACAO_DIVERGENCIA_WORKFLOW"), 0);
  // Resolved in the console, it no longer blocks: the workflow takes the request.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA SET SITUACAO = 'R' WHERE TIPO = 'O'");
  Justifica("Aprovar a diferença de quantidade");
  Baixa();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.APROVACAO_DIVERGENCIA_WORKFLOW WHERE SITUACAO = 'P'"
                  " AND SEQUENCIAL_NOTA_ENTRADA = 6311 AND JUSTIFICATIVA = 'Aprovar a diferença de quantidade'"),
            1);
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 0");
  Sql("UPDATE TALVO.CONFIG_TALVO SET VERSAO_CONTROLE_ESTOQUE = 2");
  Divergencia(3, 6311, "A", "P", "RF");
  Espera("Não é possível baixar divergências do tipo Recepção Física.");
  Baixa();
  EXPECT_EQ(Situacao(6311), "D");
  EXPECT_EQ(messages->Pending(), 0u);
}

// The justification dialog refuses an empty text and stays open; cancelling changes nothing.
TEST_F(NotaEntradaConferencia, TheJustificationIsRequiredAndCancellingChangesNothing) {
  auto* j = ui::Form::Create<TF_Consulta_Divergencia_Baixar>(app.get());
  EXPECT_EQ(j->Memo1->MaxLength(), 250);
  Espera("Justificativa inválida !");
  j->B_OKClick(j->B_OK);
  EXPECT_NE(j->GetModalResult(), ui::mrOk);
  j->Memo1->SetText("Conferido com o fornecedor");
  j->B_OKClick(j->B_OK);
  EXPECT_EQ(j->GetModalResult(), ui::mrOk);
  j->SetClientSize(420, 170);
  EXPECT_FALSE(ui::SaveReviewShot(j, "TF_Consulta_Divergencia_Baixar").empty());
  ui::Free(j);
  EXPECT_EQ(messages->Pending(), 0u);

  Abre(6312, "V");
  Divergencia(1, 6312, "A");
  Justifica("");
  Baixa();
  EXPECT_EQ(Situacao(6312), "V");
  EXPECT_TRUE(Valor("SELECT DATA_BAIXA_DIVERGENCIA FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 6312").IsNull());
  EXPECT_EQ(D().b_conferir_nota->Caption(), "&Fechar Nota");
  // With the workflow and nothing to clear, no dialog and no request.
  Sql("DELETE FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 1");
  Baixa();
  EXPECT_EQ(dialogs->Count("TF_Consulta_Divergencia_Baixar"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.APROVACAO_DIVERGENCIA_WORKFLOW"), 0);
}

// The latest workflow request locks or frees the form by its situation; an approved one leaves it.
TEST_F(NotaEntradaConferencia, TheWorkflowRequestLocksTheFormWhilePendingOrSeen) {
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 1");
  Abre(6313, "V");
  Divergencia(1, 6313, "A");
  TF_Nota_Entrada_Detalhe_Novo& d = D();
  EXPECT_TRUE(d.pnlWorkflow->Visible());
  EXPECT_FALSE(d.Panel36->Visible());
  const struct {
    const char* letra;  // null: no request
    bool travada;
  } casos[] = {{nullptr, false}, {"P", true}, {"R", false}, {"V", true}};
  int id = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.letra ? c.letra : "none");
    if (c.letra)
      Sql("INSERT INTO TALVO_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (ID_APROVACAO_DIVERG_WORKFLOW, SEQUENCIAL_NOTA_ENTRADA,"
          " SITUACAO, USUARIO, JUSTIFICATIVA) VALUES (:i, 6313, :s, 'ANA', 'Pedido')",
          {{"i", ++id}, {"s", c.letra}});
    d.verificaWorkflow();
    EXPECT_EQ(d.DBEdit_Serie->Enabled(), false);  // an identity field: locked either way
    EXPECT_EQ(d.DBEdit11->Enabled(), !c.travada);
    EXPECT_EQ(d.b_reabrir->Enabled(), c.travada);
    EXPECT_EQ(d.b_baixar->Enabled(), !c.travada);
    EXPECT_EQ(d.b_conferir_nota->Enabled(), !c.travada);
    EXPECT_EQ(d.B_Grava->Enabled(), true);
    EXPECT_EQ(d.BaixarDivergncias1->Enabled, !c.travada);
    EXPECT_EQ(d.ReabrirDivergncias1->Enabled, c.travada);
  }
  // Approved: the form stays as the last request left it.
  Sql("INSERT INTO TALVO_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (ID_APROVACAO_DIVERG_WORKFLOW, SEQUENCIAL_NOTA_ENTRADA,"
      " SITUACAO) VALUES (9, 6313, 'A')");
  d.verificaWorkflow();
  EXPECT_TRUE(d.b_reabrir->Enabled());
  EXPECT_EQ(d.edtWorkflowSituacao->Text(), "Aprovado");
  // Re-validating runs the validation and refreshes the state.
  const int antes = validacoes;
  d.b_reabrirClick(d.b_reabrir);
  EXPECT_EQ(validacoes, antes + 1);
  // The direct route shows the clearance instead.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 0");
  d.verificaWorkflow();
  EXPECT_FALSE(d.b_reabrir->Visible());
  EXPECT_TRUE(d.Panel36->Visible());
}

// Sent to analysis the invoice keeps its former situation; the undo waits for the console to give
// back every divergence it resolved.
TEST_F(NotaEntradaConferencia, AnalysisIsSentAndUndoneOnlyWhileTheConsoleResolvedNothing) {
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA_PARAMETROS SET UTILIZA_CONSOLE_DIVERGENCIA = 1");
  Abre(6314, "D");
  Divergencia(1, 6314, "O");
  Divergencia(2, 6314, "A");
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_OCORRENCIA (ID_NOTA_ENTRADA_OCORRENCIA, SEQUENCIAL_NOTA_ENTRADA, SITUACAO)"
      " VALUES (1, 6314, 'P')");
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM, ID_NOTA_ENTRADA_OCORRENCIA,"
      " ID_NOTA_ENTRADA_DIVERGENCIA, TIPO_DIVERGENCIA, SITUACAO) VALUES (1, 1, 1, 'NO', 'P')");
  TF_Nota_Entrada_Detalhe_Novo& d = D();
  d.PageControl1->SetActivePage(d.TabSheetConferencia);
  EXPECT_TRUE(d.tbsDivergenciaCompra->TabVisible());
  // The invoice's own list leaves out the divergence the console took.
  EXPECT_EQ(d.Q_Compra.RecordCount(), 1);
  d.pgcConferencia->SetActivePage(d.tbsDivergenciaCompra);
  d.pgcConferenciaChange(d.pgcConferencia);
  EXPECT_EQ(d.Q_DivergenciaCompra.RecordCount(), 1);
  EXPECT_TRUE(d.b_EnviarAnalise->Enabled());
  ASSERT_EQ(d.b_EnviarAnalise->Caption(), "Enviar para Análise");
  Espera("Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?", ui::mrYes);
  d.b_EnviarAnaliseClick(d.b_EnviarAnalise);
  EXPECT_EQ(Situacao(6314), "O");
  EXPECT_EQ(Valor("SELECT SITUACAO_ANTERIOR FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 6314").AsString(), "D");
  EXPECT_EQ(d.b_EnviarAnalise->Caption(), "Desfazer Envio");
  EXPECT_FALSE(d.B_Grava->Enabled());
  // Under analysis the invoice is still closed by its button, and the undo stays at hand.
  EXPECT_EQ(d.b_conferir_nota->Caption(), "&Fechar Nota");
  EXPECT_EQ(d.FecharNota1->Caption(), "Fechar Nota");
  EXPECT_TRUE(d.b_EnviarAnalise->Enabled());
  EXPECT_FALSE(d.TabSheetCusto->Enabled());
  EXPECT_TRUE(d.tbsDivergenciaCompra->Enabled());
  EXPECT_EQ(C("SEQUENCIAL_NOTA_ENTRADA").AsInteger(), 6314);
  // The console resolved one: the undo is refused and nothing moves.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA SET SITUACAO = 'R' WHERE ID_NOTA_ENTRADA_DIVERGENCIA = 2");
  Espera("Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para Análise?", ui::mrYes);
  Espera("É necessário desfazer a Resolução no Console de Divergências Compras Suprimentos antes de Desfazer o Envio!");
  EXPECT_THROW(d.b_EnviarAnaliseClick(d.b_EnviarAnalise), ui::EAbort);
  EXPECT_EQ(Situacao(6314), "O");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA SET SITUACAO = 'P'");
  Espera("Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para Análise?", ui::mrYes);
  d.b_EnviarAnaliseClick(d.b_EnviarAnalise);
  EXPECT_EQ(Situacao(6314), "D");
  EXPECT_TRUE(Valor("SELECT SITUACAO_ANTERIOR FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 6314").IsNull());
  EXPECT_EQ(d.b_EnviarAnalise->Caption(), "Enviar para Análise");
  EXPECT_TRUE(d.B_Grava->Enabled());
  EXPECT_EQ(messages->Pending(), 0u);
  // Once the console resolves the occurrence, its items move to "Divergências Resolvidas", under it.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA_OCORRENCIA SET SITUACAO = 'R'");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA_OCORR_ITEM SET SITUACAO = 'A'");
  d.pgcConferencia->SetActivePage(d.tbsDivergenciaResolvida);
  d.pgcConferenciaChange(d.pgcConferencia);
  ASSERT_EQ(d.Q_ItensOcorencias.RecordCount(), 1);
  EXPECT_EQ(d.Q_ItensOcorencias.FieldByName("SITUACAO").AsString(), "Aprovada");
  EXPECT_EQ(d.Q_ItensOcorencias.FieldByName("TIPO_DIVERGENCIA").AsString(), "Nota Entrada x Ordem Compra");
  EXPECT_TRUE(d.view_ItensOcorrencias->IsGroupRow(0));
  d.pgcConferencia->SetActivePage(d.tbsDivergenciaCompra);
  d.pgcConferenciaChange(d.pgcConferencia);
  EXPECT_TRUE(d.Q_DivergenciaCompra.IsEmpty());
  EXPECT_FALSE(d.b_EnviarAnalise->Enabled());
}

// The protocol lists the invoice's titles (its own and those linked to it, never generated tax
// titles) with the country's masks; without titles it says so.
TEST_F(NotaEntradaConferencia, ThePaymentProtocolPrintsTheInvoicesTitlesToPdf) {
  Abre(6315, "V");
  Sql("UPDATE TALVO_MAT.FORNECEDOR SET CODIGO_BANCO = 341, CODIGO_AGENCIA = '1234', DIGITO_AGENCIA = '5',"
      " CONTA_CORRENTE = '98765', DIGITO_CONTA_CORRENTE = '0', NOME_VENDEDOR = 'Carlos' WHERE CODIGO_FORNECEDOR = 10");
  TF_Nota_Entrada_Detalhe_Novo& d = D();
  Espera("Não existe Protocolo a ser impresso!");
  d.btnProtocoloClick(d.btnProtocolo);
  const auto titulo = [&](int seq, const char* numero, double vencimento, double valor, const char* origem, int nota) {
    Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_FORNECEDOR,"
        " ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, SEQUENCIAL_NOTA_ENTRADA) VALUES (:s, 1, :n, 10, :o, :e, :v, :val, :nota)",
        {{"s", seq}, {"n", numero}, {"o", origem}, db::Param{"e", db::Value(hoje), true},
         db::Param{"v", db::Value(hoje + vencimento), true}, {"val", valor},
         {"nota", nota ? db::Value(nota) : db::Value()}});
  };
  titulo(1, "6315/2", 60, 300, "M", 6315);
  titulo(2, "6315/1", 30, 700, "M", 6315);
  titulo(3, "6315-IRRF", 30, 15, "A", 6315);
  titulo(4, "900", 90, 50, "M", 0);
  Sql("INSERT INTO TALVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_FORNECEDOR) VALUES (4, 50, 6315, 10)");
  std::string pdf = (std::filesystem::temp_directory_path() / ("protocolo-" + std::to_string(::getpid()) + ".pdf")).string();
  const report::Documento* doc = nullptr;
  auto anterior = report::DefineExibicaoPreview([&](report::JanelaPreview&) {});
  // Through the button: the preview shows; then the same layout to a PDF file.
  d.btnProtocoloClick(d.btnProtocolo);
  report::DefineExibicaoPreview(anterior);
  const char* const campos[] = {"CGC", "RAZAO_SOCIAL", "NOME_FANTASIA", "ENDERECO", "CIDADE", "DATA_EMISSAO",
                                "DATA_VENCIMENTO", "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "NUMERO_TITULO",
                                "SEQUENCIAL_TITULO_PAGAR", "VALOR", "ESPECIE", "NOTA_ENTRADA", "DATA_ENTRADA",
                                "CATEGORIA", "VALOR_NOTA", "NUMERO_TITULO_BANCO", "OBSERVACAO", "ROTULO_VENDEDOR",
                                "NOME_VENDEDOR_FAV", "ROTULO_BANCO", "BANCO_FAV", "ROTULO_AGENCIA", "AGENCIA_FAV",
                                "ROTULO_CONTA", "CONTA_FAV"};
  std::vector<report::CampoFonte> colunas;
  for (const char* c : campos) colunas.emplace_back(c);
  report::TabelaMemoria linhas(colunas);
  report::Relatorio r;
  ASSERT_TRUE(d.PreparaProtocolo(r, linhas));
  EXPECT_EQ(linhas.QteLinhas(), 3u);
  doc = &r.Prepara();
  std::string textos;
  for (int p = 0; p < doc->QtePaginas(); ++p)
    for (const std::string& t : doc->Textos(p)) textos += t + "|";
  // By due date: 6315/1 (700,00), 6315/2 (300,00), then the linked 900 (50,00); never the tax title.
  const size_t a = textos.find("6315/1"), b = textos.find("6315/2"), c = textos.find("|900|");
  EXPECT_NE(a, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_EQ(textos.find("IRRF"), std::string::npos);
  for (const char* t : {"700,00", "300,00", "50,00", "Agência:", "1234-5", "98765-0", "Vendedor:", "Carlos",
                        "Autorização", "Conferência", "Recepção", "Protocolo de Pagamento"})
    EXPECT_NE(textos.find(t), std::string::npos) << t;
  r.ExportaPdf(pdf);
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
  std::filesystem::remove(pdf);
  // Country 5860: the invoice number by its mask.
  Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 5860");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = 1002000123 WHERE SEQUENCIAL_NOTA_ENTRADA = 6315");
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET NUMERO_TITULO = '10020001231' WHERE SEQUENCIAL_TITULO_PAGAR = 2");
  report::TabelaMemoria linhas2(colunas);
  report::Relatorio r2;
  ASSERT_TRUE(d.PreparaProtocolo(r2, linhas2));
  std::string textos2;
  const report::Documento& doc2 = r2.Prepara();
  for (int p = 0; p < doc2.QtePaginas(); ++p)
    for (const std::string& t : doc2.Textos(p)) textos2 += t + "|";
  EXPECT_NE(textos2.find("000-100-2000123"), std::string::npos) << textos2;
  EXPECT_NE(textos2.find("000-100-2000123-1"), std::string::npos) << textos2;
  EXPECT_EQ(messages->Pending(), 0u);
}

class NotaEntradaReclassificacao : public NotaEntradaConferencia {
public:
  void SetUp() override {
    NotaEntradaConferencia::SetUp();
    Sql("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA)"
        " VALUES (5, 'VelmorraWebhooks', :url, 'erp', :senha)",
        {{"url", webhook.Endereco()}, {"senha", CodificaSenhaIntegracao("segredo")}});
    Sql("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO,"
        " STORED_PROCEDURE) VALUES (50, 5, 'Reclassificacao', 'webhooks/reclassificacao')");
    Sql("INSERT INTO TALVO_FIS.TIPO_ITEM_EFD (CODIGO_TIPO_ITEM_EFD, DESCRICAO) VALUES ('00', 'Mercadoria')");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, CODIGO_TIPO_ITEM_EFD) VALUES"
        " (500, 'Meia carcaça', 'KG', '00'), (501, 'Dianteiro', 'KG', '00'), (502, 'Traseiro', 'KG', '00')");
    // Their sales products and the stock accounts the components enter.
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES"
        " (9500, '500', 'Meia carcaça', 500), (9501, '501', 'Dianteiro', 501), (9502, '502', 'Traseiro', 502)");
    Sql("INSERT INTO TALVO_MAT.CONTA_CORRENTE_ESTOQUE (SEQUENCIAL_ESTOQUE, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO)"
        " VALUES (7501, 501, 3), (7502, 502, 3)");
    Sql("INSERT INTO TALVO_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE)"
        " VALUES (9500, 9501, 1), (9500, 9502, 1)");
  }
  // Invoice 'seq' (number seq + 500) in 'V' with one warning and an item of material 500 split
  // into 501 and 502.
  void NotaComposta(int seq) {
    Abre(seq, "V", seq + 500);
    Divergencia(seq, seq, "A");
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " QUANTIDADE, CODIGO_ALMOXARIFADO) VALUES (:i, :n, 500, 200, 3)",
        {{"i", seq}, {"n", seq}});
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA_COMPOSTO (ID_ITEM_ENTRADA_COMPOSTO, SEQUENCIAL_NOTA_ENTRADA,"
        " SEQUENCIAL_ITEM_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, SEQUENCIAL_MATERIAL)"
        " VALUES (:a, :n, :n, 501, 95.5, 7501), (:b, :n, :n, 502, 104.5, 7502)",
        {{"a", seq * 10 + 1}, {"b", seq * 10 + 2}, {"n", seq}});
    // The supplier's reception of the invoice took in the two halves of the bought carcass.
    Sql("INSERT INTO TALVO_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, NUMERO_NOTA_ENTRADA, SERIE,"
        " ID_ENTIDADE) VALUES (:n, 1, :numero, '1', 100)",
        {{"n", seq}, {"numero", seq + 500}});
    Sql("INSERT INTO TALVO_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO,"
        " PESO, CODIGO_ALMOXARIFADO) VALUES (:a, :n, 9501, 95.5, 3), (:b, :n, 9502, 104.5, 3)",
        {{"a", seq * 10 + 1}, {"b", seq * 10 + 2}, {"n", seq}});
    Justifica("Quebra de peso aceita");
  }
  WebhookFalso webhook;
};

// The direct clearance posts the invoice's reclassification inside its save: "OK" keeps the
// save; a refusal or a service that does not answer in time undoes it, says why, and the header
// shows again what is stored, so a later save does not close the invoice without its post.
TEST_F(NotaEntradaReclassificacao, TheClearanceSaveCommitsOnlyWhenTheWebhookAccepts) {
  const struct {
    const char* caso;
    const char* resposta;
    int esperaMs;
    const char* erro;  // null: saved
  } casos[] = {
      {"accepted", "{\"status\":\"OK\",\"message\":\"recebido\"}", 0, nullptr},
      {"refused", "{\"status\":\"Erro\",\"message\":\"Produto 502 sem cadastro\"}", 0,
       "Erro ao comunicar com o WebHooks Produto 502 sem cadastro"},
      {"time-out", "{\"status\":\"OK\",\"message\":\"tarde\"}", 3000, "Erro ao comunicar com o WebHooks "},
  };
  int seq = 13310;
  size_t posts = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    if (lista) {
      ui::Free(lista);
      lista = nullptr;
    }
    NotaComposta(++seq);
    D().TempoLimiteWebhookSegundos = 1;
    webhook.Responde(c.resposta, c.esperaMs);
    std::string erro;
    try {
      D().b_baixarClick(D().b_baixar);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    EXPECT_EQ(webhook.Corpos().size(), ++posts);
    if (!c.erro) {
      EXPECT_EQ(erro, "");
      EXPECT_EQ(Situacao(seq), "F");
      EXPECT_EQ(D().EnviaWebHooks, "N");
      ASSERT_FALSE(webhook.Corpos().empty()) << "no webhook was sent";
      const auto j = nlohmann::json::parse(webhook.Corpos().back());
      EXPECT_EQ(j["documento"], "Reclassificacao");
      EXPECT_EQ(j["operacao"], "insert");
      EXPECT_EQ(j["id_integracao"], seq);
      EXPECT_EQ(j["dados"]["documento"], "NE" + std::to_string(seq)) << "the invoice's sequence, not its number";
      ASSERT_EQ(j["dados"]["itens"].size(), 2u);
      EXPECT_EQ(j["dados"]["itens"][0]["codigo_produto_origem"], "500");
      EXPECT_EQ(j["dados"]["itens"][0]["codigo_produto_destino"], "501");
      EXPECT_EQ(j["dados"]["itens"][1]["peso"], 104.5);
    } else {
      EXPECT_EQ(erro.rfind(c.erro, 0), 0u) << erro;
      EXPECT_GT(erro.size(), std::string("Erro ao comunicar com o WebHooks ").size());
      EXPECT_EQ(Situacao(seq), "V");
      EXPECT_TRUE(Valor("SELECT DATA_BAIXA_DIVERGENCIA FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                        {{"n", seq}}).IsNull());
      EXPECT_EQ(C("SITUACAO").AsString(), "V");
      EXPECT_TRUE(C("DATA_BAIXA_DIVERGENCIA").IsNull());
      EXPECT_EQ(D().EnviaWebHooks, "N");
      // Saved again, the kept values go in without a post.
      D().Grava();
      EXPECT_EQ(webhook.Corpos().size(), posts);
      EXPECT_EQ(Situacao(seq), "V");
    }
  }
}

// No post: a save not armed by a close, reopen or clearance; an invoice without composite items;
// a deletion.
TEST_F(NotaEntradaReclassificacao, OnlyAnArmedSaveOfAnInvoiceWithCompositeItemsPosts) {
  NotaComposta(13320);
  TF_Nota_Entrada_Detalhe_Novo& d = D();
  EXPECT_TRUE(d.PossuiReclassificacao(13320));
  EXPECT_FALSE(d.PossuiReclassificacao(13321));
  // A composite item counts only with its stock account and both materials' products.
  {
    Sql("UPDATE TALVO_MAT.ITEM_ENTRADA_COMPOSTO SET SEQUENCIAL_MATERIAL = NULL WHERE CODIGO_MATERIAL = 502");
    EXPECT_TRUE(d.PossuiReclassificacao(13320)) << "501 still counts";
    Sql("UPDATE TALVO_MAT.ITEM_ENTRADA_COMPOSTO SET SEQUENCIAL_MATERIAL = 7509 WHERE CODIGO_MATERIAL = 501");
    EXPECT_FALSE(d.PossuiReclassificacao(13320)) << "no stock account";
    Sql("UPDATE TALVO_MAT.ITEM_ENTRADA_COMPOSTO SET SEQUENCIAL_MATERIAL = CODIGO_MATERIAL + 7000");
    Sql("DELETE FROM TALVO_VEN.PRODUTO WHERE CODIGO_MATERIAL = 500");
    EXPECT_FALSE(d.PossuiReclassificacao(13320)) << "the bought material is no product";
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL)"
        " VALUES (9500, '500', 'Meia carcaça', 500)");
    ASSERT_TRUE(d.PossuiReclassificacao(13320));
  }
  d.EnviaWebHooks = "N";
  d.Tipo_Operacao = "I";
  d.EnviaReclassificacao(false);
  d.EnviaWebHooks = "S";
  d.Tipo_Operacao = "N";
  d.EnviaReclassificacao(false);
  d.Tipo_Operacao = "D";
  d.EnviaReclassificacao(true);
  EXPECT_TRUE(webhook.Corpos().empty());
  d.EnviaReclassificacao(false);
  ASSERT_EQ(webhook.Corpos().size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(webhook.Corpos()[0])["operacao"], "delete");
  EXPECT_EQ(d.EnviaWebHooks, "N");
}

// Review picture of the conference tab with its divergences.
TEST_F(NotaEntradaConferencia, ConferenceTabPicture) {
  Abre(6316, "D");
  Divergencia(1, 6316, "O");
  Divergencia(2, 6316, "A");
  TF_Nota_Entrada_Detalhe_Novo& d = D();
  d.SetClientSize(1100, 720);
  d.PageControl1->SetActivePage(d.TabSheetConferencia);
  EXPECT_EQ(d.view_Conferencia->ViewRowCount(), 2);
  // The obligatory one red, the selected one white on dark blue.
  d.Q_Compra.Last();
  EXPECT_EQ(d.view_Conferencia->DrawInfo(0, 0).FontColor, QColor(Qt::red));
  EXPECT_EQ(d.view_Conferencia->DrawInfo(1, 0).FontColor, QColor(Qt::white));
  EXPECT_EQ(d.view_Conferencia->DrawInfo(1, 0).Background, QColor(0x0A, 0x24, 0x6A));
  d.Q_Compra.First();
  QCoreApplication::processEvents();
  EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_Nota_Entrada_Detalhe_Novo-conferencia").empty());
}

// Review picture: the console's sub-tabs, the workflow's pending request locking the form, and
// the physical receipt of a category that has one.
TEST_F(NotaEntradaConferencia, ConferenceTabWithConsoleWorkflowAndPhysicalReceiptPicture) {
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA_PARAMETROS SET UTILIZA_CONSOLE_DIVERGENCIA = 1, FORMA_BAIXAR_DIVERGENCIA = 1");
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_RECEPCAO_FISICA = 1");
  Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES (500, 'Meia carcaça', 'KG')");
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE,"
      " QUANTIDADE_UND) VALUES (1, 6317, 500, 20, 20)");
  Sql("INSERT INTO TALVO_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (ID_APROVACAO_DIVERG_WORKFLOW, SEQUENCIAL_NOTA_ENTRADA, DATA,"
      " USUARIO, SITUACAO, JUSTIFICATIVA) VALUES (1, 6317, :d, 'ANA', 'P', 'Diferença de peso dentro do combinado')",
      {db::Param{"d", db::Value(hoje), true}});
  Abre(6317, "V");
  Divergencia(1, 6317, "A");
  TF_Nota_Entrada_Detalhe_Novo& d = D();
  d.SetClientSize(1100, 720);
  d.PageControl1->SetActivePage(d.TabSheetConferencia);
  EXPECT_TRUE(d.tbsDivergenciaResolvida->TabVisible());
  EXPECT_TRUE(d.pnlWorkflow->Visible());
  EXPECT_TRUE(d.b_reabrir->Enabled());
  EXPECT_FALSE(d.b_baixar->Enabled());
  EXPECT_TRUE(d.grpRecepcaoFisica->Visible());
  EXPECT_TRUE(d.Q_DivergenciaRecepcaoFisica.Active());
  QCoreApplication::processEvents();
  EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_Nota_Entrada_Detalhe_Novo-conferencia-workflow").empty());
}

// The physical receipt per component product: what the invoice, its reception (and a return lot's,
// not counting its own twice), the re-invoicing, a live complement, a live outgoing return and the
// adjustments hold of each component, under its parent's material; weights only in "KG"; a product
// without a parent is not listed. The level shows for an invoice with composite items only.
TEST_F(NotaEntradaConferencia, ThePhysicalReceiptShowsEachComponentUnderItsParent) {
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_RECEPCAO_FISICA = 1");
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, LIMITE_QUEBRA_PESO) VALUES (1, 2.5)");
  Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES (500, 'Boi casado', 'KG'),"
      " (501, 'Traseiro', 'KG'), (502, 'Dianteiro', 'UN'), (503, 'Avulso', 'KG'), (510, 'Miúdos', 'KG'),"
      " (511, 'Coração', 'KG')");
  // BC is composed at the load list; TR (kilos) and DI (units) are its components, CX is MC's, AV has no parent.
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL,"
      " CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_PRODUTO_PAI, ROMANEIO_COMPOSICAO) VALUES"
      " (900, 'BC', 'Boi casado', 500, 'KG', NULL, 1), (901, 'TR', 'Traseiro', 501, 'KG', 900, 0),"
      " (902, 'DI', 'Dianteiro', 502, 'UN', 900, 0), (903, 'AV', 'Avulso', 503, 'KG', NULL, 0),"
      " (910, 'MC', 'Miúdos', 510, 'KG', NULL, 0), (911, 'CX', 'Coração', 511, 'KG', 910, 0)");
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE,"
      " QUANTIDADE_UND, CODIGO_UNIDADE_MEDIDA) VALUES (1, 6320, 500, 400, 2, 'KG'), (2, 6320, 501, 150, 3, 'KG')");
  // Its reception by number and series, and a return lot's (one of them its own reception again).
  Sql("INSERT INTO TALVO_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, NUMERO_NOTA_ENTRADA, SERIE) VALUES"
      " (1, 1, 6320, '1'), (2, 1, NULL, NULL), (3, 1, 6320, '2')");
  Sql("INSERT INTO TALVO_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO,"
      " QUANTIDADE, PESO) VALUES (1, 1, 901, 2, 98.5), (2, 1, 902, 4, 60), (3, 1, 903, 1, 10), (4, 2, 901, 1, 50),"
      " (5, 1, 911, 7, 70), (6, 3, 901, 9, 90)");
  Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO,"
      " SEQUENCIAL_NOTA_ENTRADA) VALUES (50, 700, 6320)");
  Sql("INSERT INTO TALVO_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, ID_BOLETIM_OCORRENCIA_DEV, ID_RECEPCAO_PRODUTO)"
      " VALUES (1, 50, 2), (2, 50, 1)");
  // Re-invoiced: a cancelled item does not count.
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (701, 1)");
  Sql("INSERT INTO TALVO_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, ID_BOLETIM_OCORRENCIA_DEV,"
      " SEQUENCIAL_PEDIDO) VALUES (1, 50, 701)");
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
      " QUANTIDADE_PESO, CANCELADO) VALUES (1, 701, 901, 1, 49, 0), (2, 701, 901, 5, 250, 1), (3, 701, 902, 2, 30, 0)");
  // Complements of number 6320 series 1: the supplier's live one counts, a cancelled one and another
  // supplier's do not.
  for (int c : {6321, 6322, 6323}) Insere({.seq = c, .situacao = c == 6322 ? "C" : "A", .fornecedor = c == 6323 ? 11 : 10});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 6320, SERIE_COMPLEMENTO = '1'"
      " WHERE SEQUENCIAL_NOTA_ENTRADA IN (6321, 6322, 6323)");
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE,"
      " QUANTIDADE_UND, CODIGO_UNIDADE_MEDIDA) VALUES (3, 6321, 501, 10, 0, 'KG'), (4, 6322, 501, 11, 1, 'KG'),"
      " (5, 6323, 501, 12, 1, 'KG')");
  // Outgoing returns: a line in kilos is weight; a cancelled NF-e does not count.
  Sql("INSERT INTO TALVO_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) VALUES"
      " (1, 800, 80), (2, 801, 81)");
  Sql("INSERT INTO TALVO_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA,"
      " ID_NOTA_DEVOLUCAO) VALUES (1, 6320, 1), (2, 6320, 2)");
  Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (80, 1, 'A'), (81, 1, 'C')");
  Sql("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, CODIGO_PRODUTO, UNIDADE, QUANTIDADE)"
      " VALUES (1, 80, 'TR', 'KG', 20), (2, 80, 'DI', 'UN', 1), (3, 81, 'TR', 'KG', 30)");
  // Adjustments: counted over (entry) and short (exit).
  Sql("INSERT INTO TALVO_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_AJUSTE, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
      " QUANTIDADE) VALUES (1, 6320, 501, 2.5), (2, 6320, 501, -1.25), (3, 6320, 502, -1)");
  Abre(6320, "A");
  TF_Nota_Entrada_Detalhe_Novo& d = D();
  d.SetClientSize(1100, 720);
  d.PageControl1->SetActivePage(d.TabSheetConferencia);
  db::Query& det = d.Q_DivergenciaRecepcaoFisicaDet;
  ASSERT_TRUE(det.Active());

  const char* const colunas[] = {"QTDE_NOTA", "PESO_NOTA", "QTDE_RECEPCAO", "PESO_RECEPCAO", "QTDE_REFATURAMENTO",
                                 "PESO_REFATURAMENTO", "QTDE_COMPLEMENTO", "PESO_COMPLEMENTO", "QTDE_DEVOLUCAO",
                                 "PESO_DEVOLUCAO", "QTDE_AJUSTE_ENTRADA", "QTDE_AJUSTE_SAIDA"};
  struct Linha {
    std::string pai, produto;
    double material;
    std::vector<double> figuras;
  };
  // By parent, then component. TR: note 3 boxes 150 kg; reception 2 + 1 (lot) boxes, 98.5 + 50 kg;
  // re-invoiced 1 / 49; complement 0 boxes 10 kg; returned 20 kg; adjusted +2.5 and -1.25.
  // DI (units): reception 4 boxes, re-invoiced 2, returned 1, adjusted -1, no weight anywhere.
  const std::vector<Linha> esperadas = {
      {"BC - Boi casado", "DI - Dianteiro", 500, {0, 0, 4, 0, 2, 0, 0, 0, 1, 0, 0, 1}},
      {"BC - Boi casado", "TR - Traseiro", 500, {3, 150, 3, 148.5, 1, 49, 0, 10, 0, 20, 2.5, 1.25}},
      {"MC - Miúdos", "CX - Coração", 510, {0, 0, 7, 70, 0, 0, 0, 0, 0, 0, 0, 0}}};
  std::vector<Linha> lidas;
  for (det.First(); !det.Eof(); det.Next()) {
    Linha l{det.FieldByName("PRODUTO_PAI").AsString(), det.FieldByName("PRODUTO").AsString(),
            det.FieldByName("CODIGO_MATERIAL_PAI").AsFloat(), {}};
    for (const char* c : colunas) l.figuras.push_back(det.FieldByName(c).AsFloat());
    lidas.push_back(l);
  }
  ASSERT_EQ(lidas.size(), esperadas.size());
  for (size_t i = 0; i < esperadas.size(); ++i) {
    SCOPED_TRACE(esperadas[i].produto);
    EXPECT_EQ(lidas[i].pai, esperadas[i].pai);
    EXPECT_EQ(lidas[i].produto, esperadas[i].produto);
    EXPECT_EQ(lidas[i].material, esperadas[i].material);
    for (size_t k = 0; k < esperadas[i].figuras.size(); ++k)
      EXPECT_NEAR(lidas[i].figuras[k], esperadas[i].figuras[k], 1e-9) << colunas[k];
  }

  // The grid: material 500 (the composite item) open on its two components; 501 has none; MC's
  // material is not on the invoice.
  ui::GridView* v = d.view_RecepcaoFisica;
  ASSERT_TRUE(v->HasDetailLevel());
  ASSERT_EQ(v->ViewRecordCount(), 2);
  const ui::GridRecord boi = v->ViewRecord(0), traseiro = v->ViewRecord(1);
  EXPECT_EQ(boi.Value("CODIGO_MATERIAL").AsFloat(), 500);
  EXPECT_EQ(boi.Value("TOLERANCIA_DESC").AsString(), "    2,50%") << "the tolerance with its comma and sign";
  ASSERT_EQ(v->DetailRowsOf(boi).size(), 2u);
  EXPECT_EQ(v->DetailRowsOf(boi)[0][0], "DI - Dianteiro");
  EXPECT_EQ(v->DetailRowsOf(boi)[1][0], "TR - Traseiro");
  EXPECT_EQ(v->DetailRowsOf(boi)[1][4], "148,500");
  EXPECT_FALSE(v->MasterExpanded(traseiro));
  // The material's own adjustments (kept in kilograms, so in weight) and complement invoice.
  std::string figuras;
  for (const char* c : {"QUANTIDADE_AJUSTE_ENTRADA", "PESO_AJUSTE_ENTRADA", "QUANTIDADE_AJUSTE_SAIDA",
                        "PESO_AJUSTE_SAIDA", "QUANTIDADE_SAIDA", "PESO_SAIDA", "QUANTIDADE_COMPLEMENTO",
                        "PESO_COMPLEMENTO"})
    figuras += traseiro.DisplayText(c) + "|";
  EXPECT_EQ(figuras, "0,00|2,5000|0,00|1,2500|0,00|0,0000|0,00|10,0000|");
  const auto coluna = [v](const char* campo) { return v->ColumnByFieldName(campo); };
  ASSERT_TRUE(coluna("PRODUTO") && coluna("TOLERANCIA_DESC") && coluna("PESO_DEVOLUCAO"));
  // The bands, each quantity band with its pieces and kilograms; the outgoing invoice's band only
  // in the return-report flow on this tab, where the complement's and the return's go.
  auto* bandado = d.view_RecepcaoFisica;
  const auto bandas = [bandado] {
    std::string t;
    for (const auto& b : bandado->Bands()) t += (b.Visible ? "" : "-") + b.Caption + " ";
    return t;
  };
  d.PageControl1Change(d.PageControl1);
  EXPECT_EQ(bandas(), "Produto Nota Fiscal Recepção Refaturamento Ajus.Entrada(-) Ajus.Saída(+) -NF Saída NF Compl. "
                      "NF Dev. Diferença ");
  EXPECT_EQ(coluna("PESO_SAIDA")->Band(), 6);
  EXPECT_EQ(coluna("PESO_SAIDA")->Caption(), "Kg");
  EXPECT_EQ(coluna("QUANTIDADE_SAIDA")->Caption(), "Pç");
  EXPECT_FALSE(coluna("PESO_SAIDA")->Visible());
  EXPECT_TRUE(coluna("TOLERANCIA_DESC")->Visible());
  EXPECT_EQ(coluna("TOLERANCIA_DESC")->Band(), 0);
  EXPECT_TRUE(coluna("PESO_DEVOLUCAO")->Visible());
  EXPECT_TRUE(coluna("PESO_COMPLEMENTO")->Visible());
  EXPECT_EQ(coluna("PRODUTO")->Width(), 193);
  d.solicita_boletim_ocorrencia = 1;
  d.PageControl1Change(d.PageControl1);
  EXPECT_EQ(bandas(), "Produto Nota Fiscal Recepção Refaturamento Ajus.Entrada(-) Ajus.Saída(+) NF Saída -NF Compl. "
                      "-NF Dev. Diferença ");
  EXPECT_TRUE(coluna("PESO_SAIDA")->Visible());
  EXPECT_FALSE(coluna("TOLERANCIA_DESC")->Visible());
  EXPECT_EQ(coluna("TOLERANCIA_DESC")->Band(), -1) << "taken out of its band";
  EXPECT_FALSE(coluna("PESO_DEVOLUCAO")->Visible());
  EXPECT_FALSE(coluna("QUANTIDADE_DEVOLUCAO")->Visible());
  EXPECT_FALSE(coluna("PESO_COMPLEMENTO")->Visible());
  EXPECT_EQ(coluna("PRODUTO")->Width(), 193 + coluna("TOLERANCIA_DESC")->Width());
  d.solicita_boletim_ocorrencia = 0;
  d.PageControl1Change(d.PageControl1);
  EXPECT_TRUE(coluna("TOLERANCIA_DESC")->Visible());
  EXPECT_EQ(coluna("TOLERANCIA_DESC")->Band(), 0) << "back in the product's band";
  QCoreApplication::processEvents();
  EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_Nota_Entrada_Detalhe_Novo-recepcao-componentes").empty());

  // Without a composite item the level is gone.
  Sql("UPDATE TALVO_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 0");
  d.PageControl1->SetActivePage(d.TabSheetItens);
  d.PageControl1->SetActivePage(d.TabSheetConferencia);
  EXPECT_TRUE(det.Active());
  EXPECT_FALSE(v->HasDetailLevel());
}

}  // namespace
}  // namespace nota_entrada_teste
