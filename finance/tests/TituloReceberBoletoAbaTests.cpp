// The title detail's slip tab: which of its actions may run in each
// situation of the title, and the complementary and substitute slip dialog
// with its conversion routines.
#include "finance/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "finance/tests/TituloReceberFixture.h"
#include "foundation/U_Notify.h"
#include "foundation/U_TALVO_Arquivos.h"
#include <filesystem>
#include "platform/ui/Screenshot.h"

using titulo_teste::TituloFixture;

namespace {

// Drives the title detail's slip tab and the complementary slip dialog against database rows, then
// checks messages, button states, opened dialogs and what was written. The fixture seeds the
// parameters and instructions that decide what is allowed; small insert helpers then put a title
// into one situation. A test opens the tab with AbreAba, queues the messages it expects, clicks,
// settles them with VerifyDone and closes with Fecha. Dialogs opened by a click are answered by
// handlers registered beforehand. The derived fixture creates the conversion dialog itself over
// the same open detail, and one test calls the conversion routine directly.
class AbaBoleto : public TituloFixture {
protected:
  void SetUp() override {
    TituloFixture::SetUp();
    // Pairs species 50 with account 1, the species that TituloCobranca gives its titles.
    Sql("INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) "
        "VALUES (50, 1, 1)");
    // The cancellation parameter holds the instruction's code, 99, not its key. The next insert
    // gives that code to key 9, so Instrucao(k, 9) is what meets the withdrawal rule.
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, DESCONTO_ABATIMENTO_BOLETO, CODIGO_INSTRUCAO_CANCELAMENTO) "
        "VALUES (1, 0, 99)");
    Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) "
        "VALUES (9, 99, 'Retirar do banco')");
    // This instruction modifies a field ('V') and updates the title. Attaching it is enough for
    // the "value changed" situation; no test has to alter VALOR itself.
    Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, "
        "CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (8, 20, 'Altera valor', 'V', 'N', 1)");
  }

  // A collection title ("CO" species, bank 237, account 1).
  int TituloCobranca(const std::string& numero = "") {
    // Titulo supplies a complete default title; only the species and, when asked, the number are
    // changed afterwards.
    const int k = Titulo({});
    // An empty numero is bound as null, so NVL keeps the number Titulo gave. "NF200-1" would
    // replace it.
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 50, NUMERO_TITULO = NVL(:n, NUMERO_TITULO) "
        "WHERE SEQUENCIAL_TITULO_RECEBER = :k",
        {{"k", k}, {"n", numero.empty() ? db::Value() : db::Value(numero)}});
    return k;
  }
  // Stores a manual slip with the four bytes "%PDF" as its content, under the name boleto.pdf. The
  // creation date is the database's current time, which matters where a test adds a second slip
  // and checks the order.
  void Boleto(int k) {
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, "
        "BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA) VALUES "
        "(TALVO_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :k, 'boleto.pdf', :b, USER, SYSDATE, 'M', 1000, 'Primeira via')",
        {{"k", k}, {"b", db::Value(db::Blob{'%', 'P', 'D', 'F'})}});
  }
  // Takes the instruction's key, not its code: 9 is the withdrawal instruction with code 99, and 8
  // is the one that changes the value.
  void Instrucao(int k, int instrucao) {
    Sql("INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA) "
        "VALUES (TALVO_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL, :k, :i)",
        {{"k", k}, {"i", instrucao}});
  }
  // Meant for one receipt per title: the receipt reuses the title's key as its own, and the
  // settled total below is set, not added to.
  void Recebimento(int k, double valor) {
    Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, "
        "VALOR_LIQUIDO) VALUES (:k, :k, :d, :v, :v)",
        {{"k", k}, {"d", hoje}, {"v", valor}});
    // The title carries its own settled total, so it has to be kept in step with the receipt row.
    // With 300 received, the conversion test finds 700 still open.
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR_BAIXADO = :v WHERE SEQUENCIAL_TITULO_RECEBER = :k", {{"k", k}, {"v", valor}});
  }
  // Builds the path from title to invoice: the relationship row points to the outgoing note, and
  // the note points to the NF-e. The title's key serves for all of them, so each title gets its
  // own invoice.
  void NotaFiscal(int k, const std::string& situacao) {
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) VALUES (:k, 1, 1520, :s)",
        {{"k", k}, {"s", situacao}});
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL) "
        "VALUES (:k, 1, 1520, :k)",
        {{"k", k}});
    Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
        "VALUES (:k, :k)",
        {{"k", k}});
  }
  // The detail shown over the title, on its slip tab.
  void AbreAba(int k) {
    // The change handler is called by hand after the page is set, so the tab's own loading runs
    // even if setting the page from code does not trigger it.
    AbreDetalhe(k, false);
    D().PageControl1->SetActivePage(D().TabBoleto);
    D().PageControl1Change(D().PageControl1);
  }
  // Cancels a pending edit before the list is freed, then clears the pointer so that it does not
  // dangle. The detail belongs to a new list after the next AbreAba, so nothing taken from D() or
  // Q() may be kept across this call.
  void Fecha() {
    if (Q().State() != db::DataSetState::Browse) Q().Cancel();
    ui::Free(lista);
    lista = nullptr;
  }
};

// The number 1520 is the one NotaFiscal writes, so the two must change together.
const char* const kNotaNaoAutorizada =
    "Só é possível visualizar o boleto se a Nota Fiscal 1520 estiver Autorizada! Por favor, verifique!";
// Expected from both the substitute and the complementary button when the title has no slip,
// although the text speaks only of a complement.
const char* const kComplemento = "Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!";
// Expected from the new slip and the substitute buttons once a receipt exists; from then on only
// the complementary road is open.
const char* const kJaRecebido =
    "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!";

}  // namespace

// What each of the three slip actions does in each situation of the title:
// a message (its text), a dialog ("dialog boleto", "dialog S", "dialog C"),
// or nothing ("-").
TEST_F(AbaBoleto, EachSituationAllowsItsOwnSlipActions) {
  // One situation and its three outcomes. prepara creates the title and returns its key; the
  // strings are what btnNovoBoleto, btnSubstituirBoleto and btnComplementar must each produce, in
  // that order.
  struct Caso {
    const char* nome;
    std::function<int()> prepara;
    std::string atualizar, substituir, complementar;
  };
  // The message quotes the instruction's code, 99 from the parameters, and not the key 9 that the
  // cases attach.
  const std::string semInstrucao =
      "Operação não permitida! O título não possui a instrução (99) de retirada do banco. Por favor verifique!";
  // The rows are built when the loop calls prepara, not when the table is initialised, so each
  // situation is created just before it is tried.
  const Caso casos[] = {
      {"no slip yet", [this] { return TituloCobranca(); }, "dialog boleto", kComplemento, kComplemento},
      {"slips, no receipt, withdrawal instruction",
       [this] {
         // Without a receipt the substitute dialog may open and the complementary one may not: the
         // complement needs receipt history as well as the withdrawal instruction.
         const int k = TituloCobranca();
         Boleto(k);
         Instrucao(k, 9);
         return k;
       },
       "dialog boleto", "dialog S",
       "Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção Substituir!"},
      {"slips, no withdrawal instruction",
       [this] {
         // Leaving out only the instruction shows that it guards the substitute road, while a
         // plain new slip does not ask for it.
         const int k = TituloCobranca();
         Boleto(k);
         return k;
       },
       "dialog boleto", semInstrucao,
       "Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção Substituir!"},
      {"slips, value changed by an instruction",
       [this] {
         // Instruction 8 closes the plain new slip because the value has changed. It does not
         // count as a withdrawal, so the substitute is still refused for want of code 99.
         const int k = TituloCobranca();
         Boleto(k);
         Instrucao(k, 8);
         return k;
       },
       "Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a opção "
       "Substituir ou Complementar!",
       semInstrucao,
       "Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção Substituir!"},
      {"slips and receipt history, withdrawal instruction",
       [this] {
         // The same title as in the second case plus a receipt of 300: the receipt alone turns the
         // substitute off and the complement on.
         const int k = TituloCobranca();
         Boleto(k);
         Instrucao(k, 9);
         Recebimento(k, 300);
         return k;
       },
       kJaRecebido, kJaRecebido, "dialog C"},
      {"slips and receipts, no withdrawal instruction",
       [this] {
         // With receipts but no withdrawal, the complement has its own refusal, which also covers
         // a title already settled, so it differs from semInstrucao.
         const int k = TituloCobranca();
         Boleto(k);
         Recebimento(k, 300);
         return k;
       },
       kJaRecebido, kJaRecebido,
       "Operação não permitida! O título não possui a instrução (99) de retirada do banco, ou já está baixado. Por "
       "favor verifique!"},
      {"made from a substitute slip",
       [this] {
         // Slip and withdrawal instruction match the second case, where the substitute dialog
         // opens. The refusal here can therefore come only from the title's origin.
         const int k = TituloCobranca();
         Boleto(k);
         Instrucao(k, 9);
         // Being the destination of a conversion item of origin 'B' is what marks the title. The
         // two refusals it causes end in a space that belongs to the expected text.
         Sql("INSERT INTO TALVO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
             "SEQUENCIAL_TITULO_DESTINO, ORIGEM) VALUES (1, 1, :k, 'B')",
             {{"k", k}});
         return k;
       },
       "dialog boleto",
       "Não é permitido gerar um Boleto Substituto de um Título que foi originado de um Boleto Substituto ou "
       "Complementar! ",
       "Não é permitido gerar um Boleto Complementar de um Título que foi originado de um Boleto Substituto ou "
       "Complementar! "},
      {"NF-e not authorised",
       [this] {
         // The title meets the conditions for a substitute, yet the invoice's state wins over
         // them, with one and the same message for all three buttons.
         const int k = TituloCobranca();
         Boleto(k);
         Instrucao(k, 9);
         NotaFiscal(k, "R");
         return k;
       },
       kNotaNaoAutorizada, kNotaNaoAutorizada, kNotaNaoAutorizada},
      {"supplier authorisation",
       [this] {
         // With a supplier code the three buttons are disabled, as the next test checks, so the
         // clicks must bring neither a dialog nor a message.
         const int k = TituloCobranca();
         Boleto(k);
         Instrucao(k, 9);
         Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'AUT-1' WHERE SEQUENCIAL_TITULO_RECEBER = :k",
             {{"k", k}});
         return k;
       },
       "-", "-", "-"},
  };
  // Shared by the two handlers and the loop: a handler records which dialog opened, and the loop
  // resets it before each click.
  std::string visto;
  // Answering with cancel keeps the title in its situation, so the next button is tried under the
  // same conditions.
  dialogs->On("TF_Titulo_Receber_Novo_Detalhe_Boleto", [&](ui::Form&) {
    visto = "dialog boleto";
    return ui::mrCancel;
  });
  // Substitute and complement share this form; only v_origem_processo, "S" or "C", tells which
  // button opened it.
  dialogs->On("TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [&](ui::Form& f) {
    visto = "dialog " + static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar&>(f).v_origem_processo;
    return ui::mrCancel;
  });
  for (const Caso& c : casos) {
    const int k = c.prepara();
    // Pointers to members are used, not the buttons themselves, because the detail is built anew
    // for each click and plain pointers would dangle.
    const std::pair<std::string, ui::Button* TF_Titulo_Receber_Novo_Detalhe::*> acoes[] = {
        {c.atualizar, &TF_Titulo_Receber_Novo_Detalhe::btnNovoBoleto},
        {c.substituir, &TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoleto},
        {c.complementar, &TF_Titulo_Receber_Novo_Detalhe::btnComplementar}};
    for (const auto& [esperado, botao] : acoes) {
      SCOPED_TRACE(std::string(c.nome) + " / " + esperado);
      AbreAba(k);
      // Reset after the tab is open and just before the click, so that only what the click does is
      // recorded.
      visto = "-";
      // An outcome is a message unless it is "-" or starts with "dialog". For "dialog S" rfind
      // finds the prefix at 0, so no message is queued.
      const bool mensagem = esperado != "-" && esperado.rfind("dialog", 0) != 0;
      if (mensagem) {
        // Only the kind and the text are filled in; the remaining fields keep the defaults of the
        // expectation.
        ui::testing::ScriptedMessages::Expectation e;
        e.kind = ui::MessageKind::MessageDlg;
        e.text = esperado;
        messages->Expect(e);
      }
      (D().*botao)->Click();
      messages->VerifyDone();
      // For a message VerifyDone has already judged the click. Otherwise visto must name the
      // dialog, or still be "-".
      if (!mensagem) {
        EXPECT_EQ(visto, esperado);
      }
      Fecha();
    }
  }
}

// One title goes through four states, and the tab is reopened after each update because the
// buttons are judged on a freshly opened tab.
TEST_F(AbaBoleto, TheTabListsTheStoredSlipsNewestFirstAndItsButtonsFollowTheSpecies) {
  const int k = TituloCobranca();
  Boleto(k);
  // Dated one day after today, so it is newer than the slip from Boleto and must be listed first.
  // Its origin 'A' reads "Faturamento", while the other's 'M' reads "Manual".
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, "
      "USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA) VALUES (500, :k, 'fat.pdf', 'FATURAMENTO', "
      ":d, 'A', 1234.5, NULL)",
      {{"k", k}, {"d", hoje + 1}});
  AbreAba(k);
  db::Query& b = D().qryTituloReceberBoleto;
  ASSERT_EQ(b.RecordCount(), 2);
  b.First();
  EXPECT_EQ(b.FieldByName("DESCRICAO_ORIGEM").AsString(), "Faturamento");
  // DisplayText is the value as the clerk sees it, with Brazilian separators: 1234.5 becomes
  // 1.234,50.
  EXPECT_EQ(b.FieldByName("VALOR_BOLETO").DisplayText(), "1.234,50");
  b.Next();
  EXPECT_EQ(b.FieldByName("DESCRICAO_ORIGEM").AsString(), "Manual");
  for (ui::Button* bt : {D().btnVisualizaBoleto, D().btnEnvia, D().btnNovoBoleto, D().btnComplementar,
                         D().btnSubstituirBoleto})
    EXPECT_TRUE(bt->Enabled()) << bt->Name();
  b.First();
  // The size is fixed before the shot, and the pending messages are processed so that the layout
  // has followed the resize.
  D().resize(1008, 641);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Titulo_Receber_Novo_Detalhe-Boleto").empty());
  Fecha();

  // A wallet species, not billed: all five off, unless the billing method is "METODO_A".
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 51 WHERE SEQUENCIAL_TITULO_RECEBER = :k", {{"k", k}});
  AbreAba(k);
  EXPECT_FALSE(D().btnVisualizaBoleto->Enabled());
  EXPECT_FALSE(D().btnSubstituirBoleto->Enabled());
  Fecha();
  // Authorised by the supplier: view and send only, whatever the species.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'AUT-1' WHERE SEQUENCIAL_TITULO_RECEBER = :k",
      {{"k", k}});
  // The title still has species 51, for which viewing was off a moment ago, so it is the supplier
  // code alone that turns view and send on.
  AbreAba(k);
  for (ui::Button* bt : {D().btnVisualizaBoleto, D().btnEnvia}) EXPECT_TRUE(bt->Enabled()) << bt->Name();
  for (ui::Button* bt : {D().btnNovoBoleto, D().btnComplementar, D().btnSubstituirBoleto})
    EXPECT_FALSE(bt->Enabled()) << bt->Name();
  Fecha();
  // The code is cleared first so that the billing method is the only thing left that can turn the
  // substitute button on. The species stays at 51.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = :k",
      {{"k", k}});
  Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_A'");
  AbreAba(k);
  EXPECT_TRUE(D().btnSubstituirBoleto->Enabled());
  Fecha();
}

// Both buttons must ask the same question when there is no slip. Answering no ends the action
// there, so no dialog handler is needed.
TEST_F(AbaBoleto, ViewAndSendWithoutASlipOfferToMakeOne) {
  const int k = TituloCobranca();
  for (ui::Button* TF_Titulo_Receber_Novo_Detalhe::*botao :
       {&TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoleto, &TF_Titulo_Receber_Novo_Detalhe::btnEnvia}) {
    AbreAba(k);
    messages->ExpectDlg("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?", ui::mtWarning, ui::mbYesNo, ui::mrNo);
    (D().*botao)->Click();
    messages->VerifyDone();
    Fecha();
  }
}

// "Visualiza" shows the newest stored slip; "Envia" opens the notification
// with that slip attached and the company's template, also while the NF-e is
// not authorised (only viewing and new slips wait for it).
TEST_F(AbaBoleto, ViewShowsTheNewestSlipAndSendAttachesIt) {
  std::vector<std::string> desktop;
  InterfaceArquivos i;
  // Stands in for the desktop: it records the verb and the bare file name, leaving out the folder,
  // and reports success so that the view counts as done.
  i.desktop = [&desktop](const std::string& verbo, const std::string& arquivo) {
    desktop.push_back(verbo + " " + std::filesystem::path(arquivo).filename().string());
    return true;
  };
  const InterfaceArquivos anterior = DefineInterfaceArquivos(i);
  // Points the parameters at automatic text 5, the template whose subject and message the
  // notification must show.
  Sql("UPDATE TALVO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 5");
  Sql("INSERT INTO TALVO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (5, 1, "
      "'Seu boleto', 'Segue o boleto <LISTA_ANEXO>.')");
  const int k = TituloCobranca();
  Boleto(k);
  AbreAba(k);
  D().btnVisualizaBoleto->Click();
  EXPECT_EQ(desktop, (std::vector<std::string>{"open boleto.pdf"}));
  Fecha();

  // The unauthorised invoice is added only after the slip has been viewed, since it would block
  // viewing. Sending must still work with it in place.
  NotaFiscal(k, "R");
  AbreAba(k);
  std::string assunto, mensagem, anexos;
  // The fields are copied out while the form is shown, for the checks after the click. Cancelling
  // closes it without confirming the notification.
  dialogs->On("TF_Notify", [&](ui::Form& f) {
    auto& n = static_cast<TF_Notify&>(f);
    assunto = n.edtAssunto->Text();
    mensagem = n.meMensagens->Text();
    for (const auto& a : n.Anexos()) anexos += a->nomeArquivo + ";";
    return ui::mrCancel;
  });
  messages->ExpectDlg("Deseja Gerar Notificação para o Título Selecionado?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  D().btnEnvia->Click();
  messages->VerifyDone();
  EXPECT_EQ(assunto, "Seu boleto");
  // The placeholder is expected as it stands in the template: the dialog shows <LISTA_ANEXO>
  // unreplaced.
  EXPECT_NE(mensagem.find("Segue o boleto <LISTA_ANEXO>."), std::string::npos) << mensagem;
  // Each attachment adds its name and a semicolon, so this text also proves that there is exactly
  // one.
  EXPECT_EQ(anexos, "boleto.pdf;");
  Fecha();
  // The replacement writes to the local vector desktop, so the earlier interface must be back
  // before the test returns.
  DefineInterfaceArquivos(anterior);
}

// Opens the dialog without passing through the tab's buttons and their checks. A title with no
// slip, which the complementary button would refuse, can therefore still be used to examine the
// dialog.
class Complementar : public AbaBoleto {
protected:
  // The dialog over the detail's title, shown as the tab shows it.
  TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar* Abre(int k, const std::string& origem) {
    AbreAba(k);
    auto* c = ui::Form::Create<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(&D());
    // The origin is set before DoShowing so that the dialog's showing code finds it. The caller
    // frees the dialog before calling Fecha.
    c->v_origem_processo = origem;
    c->DoShowing();
    return c;
  }
};

TEST_F(Complementar, TheProposedNumberIsTheFirstFreeInstalment) {
  const int k = TituloCobranca("NF_100-1");
  // If "_" acted as the LIKE wildcard, "NFX100-3" would count as instalment 3 of "NF_100", and the
  // proposal would move on to 4.
  for (const char* n : {"NF_100-2", "NFX100-3"}) {
    const int outro = Titulo({});
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = :n WHERE SEQUENCIAL_TITULO_RECEBER = :k",
        {{"n", n}, {"k", outro}});
  }
  auto* c = Abre(k, "C");
  // "NF_100-2" is taken; "NFX100-3" is another number ("_" stands only for itself).
  EXPECT_EQ(c->edtTitulo->Text(), "NF_100-3");
  ui::Free(c);
  Fecha();
}

TEST_F(Complementar, ConvertingMovesTheOpenValueAndUndoingGivesItBack) {
  const int k = TituloCobranca("NF200-1");
  Boleto(k);
  Instrucao(k, 9);
  // Receiving 300 leaves 700 open, and that is the amount the conversion has to move.
  Recebimento(k, 300);
  auto* c = Abre(k, "C");
  ui::SaveReviewShot(c, "TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar");
  c->cxRadioGroupValor->SetItemIndex(0);  // "Aberto"
  // Drawing one number from the sequence foretells the next: if this returns 40, the new title
  // gets 41. Nothing else may draw from the sequence before the click.
  const int novo = static_cast<int>(Valor("SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL").AsInteger()) + 1;
  messages->ExpectDlg("Conversão realizada com sucesso! Gerado a Chave " + std::to_string(novo), ui::mtInformation,
                      ui::mbOK);
  c->B_Gravar->Click();
  messages->VerifyDone();
  // One button does both jobs: after a conversion it undoes, and its caption is the sign of which
  // comes next.
  EXPECT_EQ(c->B_Gravar->Caption(), "&Desfazer");
  // The new title takes the next instalment number, the open 700 as its value and the species of
  // the original.
  EXPECT_EQ(Texto("SELECT NUMERO_TITULO || '|' || VALOR || '|' || ORIGEM || '|' || ID_ESPECIE_COBRANCA FROM "
                  "TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :n",
                  {{"n", novo}}),
            "NF200-2|700|O|50");
  // Nothing remains open on the original: the 700 now stands on the new title.
  EXPECT_EQ(Texto("SELECT TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:k) FROM DUAL", {{"k", k}}), "0");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER WHERE ORIGEM = 'B'"), 2);

  dialogs->On("TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza", [&](ui::Form& f) {
    ui::SaveReviewShot(&f, "TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza");
    return ui::mrOk;
  });
  c->b_detalhe->Click();

  // Undone only while the new title has no stored slip.
  Boleto(novo);
  // The question comes before the check of the stored slip, so both messages are expected in this
  // order even though the undo is refused.
  messages->ExpectDlg("Deseja realmente desfazer a Conversão do Título?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Operação não permitida o boleto já foi impresso!", ui::mtError, ui::mbOK);
  c->B_Gravar->Click();
  messages->VerifyDone();
  // Removing the slip takes away the only obstacle, and the same click now goes through.
  Sql("DELETE FROM TALVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :n", {{"n", novo}});
  messages->ExpectDlg("Deseja realmente desfazer a Conversão do Título?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Conversão desfeita com sucesso!", ui::mtInformation, ui::mbOK);
  c->B_Gravar->Click();
  messages->VerifyDone();
  EXPECT_EQ(c->B_Gravar->Caption(), "&Gravar");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                  std::to_string(novo)),
            0);
  // The original is back at 700 open with no settlement date, so the 300 really received is
  // untouched by the undo.
  EXPECT_EQ(Texto("SELECT TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:k) || '|' || NVL(TO_CHAR(DATA_BAIXA), '-') "
                  "FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :k",
                  {{"k", k}}),
            "700|-");
  ui::Free(c);
  Fecha();
}

TEST_F(Complementar, ACollectionSpeciesFixesTheBankUnlessThereIsACorrespondent) {
  // A second collection species with another bank: 52 names 341, while 51 is the wallet species,
  // which names none to enforce.
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, CODIGO_BANCO, DESCRICAO) "
      "VALUES (52, 'CO', 341, 'Cobrança Itaú')");
  const int k = TituloCobranca();
  auto* c = Abre(k, "S");
  c->edtEspecieCobranca->SetText("52");
  // The edit's exit is what applies the species to the bank, so it is called after each SetText.
  c->edtEspecieCobranca->DoExit();
  EXPECT_EQ(c->edtBanco->Text(), "341");
  EXPECT_FALSE(c->edtBanco->Enabled());
  c->edtEspecieCobranca->SetText("51");
  c->edtEspecieCobranca->DoExit();
  EXPECT_TRUE(c->edtBanco->Enabled());
  ui::Free(c);
  Fecha();

  // With a correspondent bank on the title, species 52 must neither lock the field nor put its own
  // 341 in place of 237. The dialog is opened again to read the changed title.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET BANCO_CORRESPONDENTE = 237, SEQ_CONTA_CORRESPONDENTE = 1 "
      "WHERE SEQUENCIAL_TITULO_RECEBER = :k",
      {{"k", k}});
  c = Abre(k, "S");
  c->edtEspecieCobranca->SetText("52");
  c->edtEspecieCobranca->DoExit();
  EXPECT_TRUE(c->edtBanco->Enabled());
  EXPECT_EQ(c->edtBanco->Text(), "237");
  ui::Free(c);
  Fecha();
}

// What the conversion routine refuses, with nothing written.
TEST_F(Complementar, TheConversionRoutineRefusesAndWritesNothing) {
  // The package is called directly, without the dialog, so the refusals are shown to come from the
  // routine itself.
  const int aberto = TituloCobranca("NF300-1");
  const int quitado = TituloCobranca("NF301-1");
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET DATA_BAIXA = :d, VALOR_BAIXADO = VALOR WHERE SEQUENCIAL_TITULO_RECEBER = :k",
      {{"d", hoje}, {"k", quitado}});
  // Exists only to occupy the number NF300-2 for the second case, so its key is not kept.
  TituloCobranca("NF300-2");
  // Only the title and the new number vary between calls; the due date is twenty days ahead and
  // the rest is fixed, so a refusal depends on those two.
  auto gera = [this](int titulo, const std::string& numero) {
    Sql("BEGIN TALVO_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR(:t, :n, NULL, NULL, NULL, NULL, :v, 'S', 'VT'); END;",
        {{"t", titulo}, {"n", numero}, {"v", hoje + 20}});
  };
  // erro is the complete exception text, including the ORA prefix. The number made of two blanks
  // must count as empty.
  struct Caso {
    const char* nome;
    int titulo;
    std::string numero;
    std::string erro;
  } casos[] = {
      {"settled title", quitado, "NF301-2", "ORA-20001: O título NF301-1 já está baixado!"},
      {"number taken", aberto, "NF300-2", "ORA-20001: Já existe um título com o número NF300-2!"},
      {"empty number", aberto, "  ", "ORA-20001: Informe o número do novo título!"},
  };
  // Counted after the three titles exist, so the comparison further down sees only what the
  // refused calls might have added.
  const int64_t antes = Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER");
  for (const Caso& c : casos) {
    try {
      gera(c.titulo, c.numero);
      ADD_FAILURE() << c.nome << ": sem erro";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.erro) << c.nome;
    }
  }
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER"), antes);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER"), 0);
  // A second slip for the same title is refused once the first exists.
  gera(aberto, "NF300-3");
  // NF300-4 is free, so the refusal can come only from the earlier conversion and not from the
  // number.
  try {
    gera(aberto, "NF300-4");
    ADD_FAILURE() << "segunda conversão sem erro";
  } catch (const std::exception& e) {
    // Only the beginning is compared, because the message goes on to identify the new title. rfind
    // with position 0 succeeds only at the very start.
    EXPECT_EQ(std::string(e.what()).rfind("ORA-20001: O título NF300-1 já gerou o título ", 0), 0u) << e.what();
  }
  // Both items come from the accepted conversion; the refused one added none.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER"), 2);
}
