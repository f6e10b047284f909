// Ticking on the manager's pages and the selection handed over through the
// scratch lists; the processing log, the service's error replies, the
// observation checks, printing preferences, the billing-date control and the
// small routines every operation shares.
#include <gtest/gtest.h>

#include "edoc/tests/eDocFrameTestSupport.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"

namespace edoc::test {
namespace {

// Drives the manager screen on seeded notes and checks which rows are ticked, what the selection
// writes to the scratch lists and what the screen tells the user. A test seeds its rows, calls
// Lista before each opening of the load list and then acts inside the dialog handler, which runs
// while the form is shown and closes it with mrCancel. Expected messages are registered before the
// action that raises them, and VerifyDone then confirms that they came. Routines that need no open
// page are called directly on the form.
class Selecao : public ManagerScreenTest {
protected:
  // Opens the load-list page on `n` typing notes and runs `acao` while it is shown.
  void NoRomaneio(TF_eDoc_Frame* f, const std::function<void()>& acao) {
    // The handler refers to acao by reference, so it is valid only during this call. Each further
    // opening needs its own NoRomaneio or On.
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      acao();
      return ui::mrCancel;
    });
    f->gerenciarRomaneio();
  }
  // Every third note is authorised and starts unticked; the others are in typing and start ticked.
  // Identifiers are the load list times 1000 plus i, such as 10001 for the first note of list 10,
  // so n must stay below 1000 to keep lists apart.
  void Notas(int n, int romaneio = 10) {
    Romaneio(romaneio);
    for (int i = 1; i <= n; ++i) Nota(romaneio * 1000 + i, romaneio, 7000 + i, i % 3 == 0 ? "A" : "D");
    Lista(romaneio);
  }
  // SEL holds 0 or 1, so the sum is the number of ticked rows. The cursor is left at the end of
  // the dataset.
  static int Marcadas(db::DataSet& q) {
    int n = 0;
    for (q.First(); !q.Eof(); q.Next()) n += static_cast<int>(q.FieldByName("SEL").AsInteger());
    return n;
  }
};

TEST_F(Selecao, TickingAllOnMoreThanFiftyNotesAsksWhetherOnlyTheFirstFifty) {
  struct Caso {
    const char* nome;
    // A pointer to the click method lets one loop run either button.
    void (TF_eDoc_Frame::*botao)(ui::Component*);
    int resposta;  // 0: no question
    int marcadas;
    bool primeiras50;
  } const casos[] = {
      {"tick all, Yes", &TF_eDoc_Frame::b_SelecionarTodosClick, ui::IDYES, 50, true},
      {"tick all, No", &TF_eDoc_Frame::b_SelecionarTodosClick, ui::IDNO, 120, false},
      {"untick all", &TF_eDoc_Frame::b_DesmarcarTodosClick, 0, 0, false},
  };
  // Of the 120 notes, 80 start ticked and 40 do not. Answering No must therefore add the 40
  // authorised ones, and answering Yes must also clear the ticks that notes after the fiftieth had
  // from the start.
  Notas(120);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Lista(10);
    auto* f = Nativo();
    NoRomaneio(f, [&] {
      // The question is registered only where one is due; the untick case runs without an expected
      // box.
      if (c.resposta)
        messages->ExpectBox("Deseja selecionar apenas as 50 primeiras NFe´s ?", "Atenção", c.resposta);
      (f->*c.botao)(f);
      EXPECT_EQ(Marcadas(f->Q_Romaneio), c.marcadas);
      if (c.primeiras50) {
        // Exactly the first 50 rows as displayed.
        for (int i = 0; i < f->DBTVRomaneio->ViewRecordCount(); ++i)
          ASSERT_EQ(f->DBTVRomaneio->ViewRecord(i).Value("SEL").AsInteger(), i < 50 ? 1 : 0) << i;
      }
      // Checked while the page is still open, so the question must have come from the click and
      // not from closing.
      messages->VerifyDone();
    });
  }
}

TEST_F(Selecao, InvertingFlipsEveryTickWithoutReopening) {
  Notas(6);  // the third and sixth are authorised: unticked
  auto* f = Nativo();
  NoRomaneio(f, [&] {
    EXPECT_EQ(Marcas(f->Q_Romaneio), "110110");
    // The result 001001 is the opposite of the default ticks, so a reopened list would show up
    // here as 110110.
    f->b_InverterSelecaoClick(f);
    EXPECT_EQ(Marcas(f->Q_Romaneio), "001001");
    f->b_InverterSelecaoClick(f);
    EXPECT_EQ(Marcas(f->Q_Romaneio), "110110");
  });
}

TEST_F(Selecao, TickingAllFindsRowsByIdentifierWhenTwoDocumentsShareANumber) {
  // A cattle purchase order whose two settlement notes carry the same number.
  Sql("INSERT INTO TALVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ENCERRADO) VALUES (1, 55, 1, 1)");
  // Both notes have number 900 and differ in identifier and series. A search by number would find
  // the same row twice and leave the other unticked.
  for (int id : {801, 802}) {
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE_DOCUMENTO, "
        "SITUACAO, TIPO_DOCUMENTO, SEQUENCIAL_NOTA) VALUES (:id, 1, 900, :s, 'A', 0, :id)",
        {{"id", id}, {"s", id == 801 ? "1" : "2"}});
    Sql("INSERT INTO TALVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO) "
        "VALUES (:id, 1, :id, 'F')",
        {{"id", id}});
  }
  auto* f = Nativo();
  dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
    // Both notes are authorised, so nothing is ticked until the button is used.
    EXPECT_EQ(Marcas(f->Q_OrdemCompra), "00");
    EXPECT_FALSE(f->DBTVOrdemCompraID_NOTA_FISCAL->Visible());
    f->b_SelecionarTodosClick(f);
    EXPECT_EQ(Marcas(f->Q_OrdemCompra), "11");
    f->b_InverterSelecaoClick(f);
    EXPECT_EQ(Marcas(f->Q_OrdemCompra), "00");
    f->b_SelecionarTodosClick(f);
    // Besides the returned query, the selection writes the ticked identifiers to key 1, which is
    // read back here.
    db::Query* sel = f->selecionarNFe();
    EXPECT_EQ(sel->RecordCount(), 2);
    EXPECT_EQ(Chave(1), "801,802");
    return ui::mrCancel;
  });
  f->gerenciarOrdemCompra(55);
  // The checks above sit in the handler, so without this count the test would pass even if the
  // page never opened.
  EXPECT_EQ(dialogs->Count("TF_eDoc_Nativo"), 1);
}

TEST_F(Selecao, SelectingNotesFillsKeysOneAndTenFromThePageShown) {
  Romaneio(10);
  Nota(101, 10, 5001, "D");
  Nota(102, 10, 5002, "A");
  // The last argument marks the note as a redelivery, which makes it the one counted in
  // V_QtdeReentradaSelecionado.
  Nota(103, 10, 5003, "D", 1, true);
  Lista(10);
  // A leftover from an earlier operation, there to show that the selection clears key 10 even when
  // it puts nothing in it.
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 4711)");
  auto* f = Nativo();
  NoRomaneio(f, [&] {
    db::Query* sel = f->selecionarNFe();
    // Notes 101 and 103 are in typing and so ticked by default; 102 is authorised and stays out.
    EXPECT_EQ(Chave(1), "101,103");
    EXPECT_EQ(Chave(10), "") << "key 10 is cleared by every selection";
    EXPECT_EQ(f->V_QtdeReentradaSelecionado, 1);
    ASSERT_EQ(sel->RecordCount(), 2);
    EXPECT_EQ(sel->FieldByName("ID_NOTA_FISCAL").AsInteger(), 101) << "the query comes back on its first row";
    // On a page without notes the selection is empty.
    f->TabSheetCTe->SetTabVisible(true);
    f->PageControl1->SetActivePage(f->TabSheetCTe);
    EXPECT_TRUE(f->selecionarNFe()->IsEmpty());
    // Key 1 held 101,103 a moment ago, so an empty page must clear it and not merely return no
    // rows.
    EXPECT_EQ(Chave(1), "");
  });
}

// A busy day's load list, past the thousand rows one insert of key 1 carries:
// every ticked note is handed over, its redeliveries counted, in a handful of
// statements whatever the number of notes.
TEST_F(Selecao, SelectingALargeLoadListHandsEveryTickedNoteOverInAFewStatements) {
  constexpr int kNotas = 1100;
  Romaneio(10);
  std::string esperadas;
  int reentregas = 0;
  for (int i = 1; i <= kNotas; ++i) {
    // Notes 100, 200 and so on up to 1100 are redeliveries, eleven in all, so some fall on each
    // side of the thousandth row.
    const bool reentrega = i % 100 == 0;
    Nota(10000 + i, 10, 7000 + i, "D", 1, reentrega);
    esperadas += (i > 1 ? "," : "") + std::to_string(10000 + i);
    reentregas += reentrega;
  }
  Lista(10);
  auto* f = Nativo();
  NoRomaneio(f, [&] {
    // Answering No keeps all 1100 notes ticked; Yes would cut the selection to 50 and never reach
    // the thousand-row limit.
    messages->ExpectBox("Deseja selecionar apenas as 50 primeiras NFe´s ?", "Atenção", ui::IDNO);
    f->b_SelecionarTodosClick(f);
    // Taken after the ticking, so that the difference covers selecionarNFe alone. The limit of 8
    // leaves room for several inserts and the queries, but one statement per note would exceed
    // 1100.
    const uint64_t antes = session->StatementCount();
    db::Query* sel = f->selecionarNFe();
    EXPECT_LE(session->StatementCount() - antes, 8u) << "not a statement per note";
    EXPECT_EQ(sel->RecordCount(), kNotas);
    EXPECT_EQ(Chave(1), esperadas);
    EXPECT_EQ(f->V_QtdeReentradaSelecionado, reentregas);
    // Unticked notes stay out.
    f->b_InverterSelecaoClick(f);
    // All notes were ticked, so inverting leaves none. Key 1 and the redelivery counter must both
    // go back to empty, which shows that they are set anew and not added to.
    EXPECT_TRUE(f->selecionarNFe()->IsEmpty());
    EXPECT_EQ(Chave(1), "");
    EXPECT_EQ(f->V_QtdeReentradaSelecionado, 0);
    messages->VerifyDone();
  });
}

TEST_F(Selecao, ProcessedNotesAreTickedAgainAfterTheListIsReopened) {
  Romaneio(10);
  Nota(101, 10, 5001, "D");
  Nota(102, 10, 5002, "A");
  Nota(103, 10, 5003, "C");
  Lista(10);
  auto* f = Nativo();
  NoRomaneio(f, [&] {
    f->b_DesmarcarTodosClick(f);
    EXPECT_EQ(Marcas(f->Q_Romaneio), "000");
    // Writes 102 to key 1 by hand, as if it had just been processed, because unticking everything
    // left nothing for the screen to select.
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 102)");
    // An open query keeps the rows it has already fetched, so it is closed and opened again to
    // pick up the new key.
    f->Q_NFeSelecionada.Close();
    f->Q_NFeSelecionada.Open();
    f->RemarcaNotasProcessadas(f->Q_NFeSelecionada);
    // Reopened, the processed note ticked again and the notes the clerk had
    // unticked left as they were (the pending 101 would otherwise come back).
    EXPECT_EQ(Marcas(f->Q_Romaneio), "010");
  });
}

// Each line goes to the log in its colour, and the box appears only when the company's country row
// is present, the line is red and its text is not empty. The fourth case covers the empty red
// line.
TEST_F(Selecao, LogLinesAreColouredAndOnlyRedOnesOpenTheBoxOutsideBrazil) {
  struct Caso {
    const char* texto;
    int cor;
    bool caixa;
  } const casos[] = {
      {"Enviando NFe 5001...", clLogPreto, false},
      {"NFe: 5001 : Autorizado o uso da NF-e", clLogVerde, false},
      {"NFe: 5002 : Código 204  Duplicidade de NF-e", clLogVermelho, true},
      {"", clLogVermelho, false},
  };
  for (bool exterior : {false, true}) {
    SCOPED_TRACE(exterior ? "5860" : "Brazil");
    // Starting each pass without a row makes the first one run with no country set at all, which
    // behaves as Brazil.
    Sql("DELETE TALVO.CONFIG_TALVO");
    if (exterior) Sql("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA) VALUES (5860)");
    auto* f = Nativo();
    for (const Caso& c : casos) {
      if (exterior && c.caixa)
        messages->ExpectDlg(std::string("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro "
                                        "retornado.\r") + c.texto,
                            ui::mtWarning, ui::mbOK);
      f->exibirLog(c.texto, c.cor);
      messages->VerifyDone();
    }
    const auto linhas = f->RichProgresso->Lines();
    // The empty line is added to the log too, so four calls give four lines. ASSERT stops here if
    // any is missing, since the checks below read lines by index.
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(f->RichProgresso->LineColor(0), QColor(0, 0, 0));
    EXPECT_EQ(f->RichProgresso->LineColor(1), QColor(0, 128, 0));
    EXPECT_EQ(f->RichProgresso->LineColor(2), QColor(255, 0, 0));
  }
}

TEST_F(Selecao, ServiceErrorRepliesBecomeErrorsWithTheServiceMessage) {
  auto* f = Nativo();
  f->delimitador = "|";
  EXPECT_NO_THROW(f->validaException("123|100|Autorizado o uso da NF-e"));
  // The static check needs no form and no delimiter of its own. It finds the error marker in lower
  // case as well, and plain text without it is no error.
  EXPECT_FALSE(TF_eDoc_Frame::validaExceptionSemRetornarExcecao("Lote recebido"));
  EXPECT_TRUE(TF_eDoc_Frame::validaExceptionSemRetornarExcecao("erro|eexception|x"));
  try {
    f->validaException("Erro|EOleException|Nota sem itens|linha 3");
    FAIL() << "no error";
  } catch (const std::exception& e) {
    // The leading "Erro" is dropped, and the class and message are joined by a space. Only the
    // first two delimiters split the reply: the one before "linha 3" is still in the text.
    EXPECT_STREQ(e.what(), "EOleException Nota sem itens|linha 3");
  }
}

// An authorised note beside a typing one is refused, but the same authorised note beside a
// cancelled one is accepted. The rule therefore looks at the selection as a whole and not at each
// note alone.
TEST_F(Selecao, ObservationsOnlyForTypingNotesOrASelectionWithACancelledOne) {
  struct Caso {
    const char* nome;
    std::vector<const char*> situacoes;
    const char* recusa;  // null: the editor is asked for
  } const casos[] = {
      {"nothing ticked", {}, "Selecione uma nota para prosseguir!"},
      {"typing and authorised", {"D", "A"}, "Somente é permitido alterar observações de notas fiscais em digitaçao!"},
      {"authorised and cancelled", {"A", "C"}, nullptr},
      {"typing only", {"D", "D"}, nullptr},
  };
  int romaneio = 20;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Romaneio(++romaneio);
    // Identifiers start at ten times the load list, so list 21 uses 211 upwards. With at most
    // three notes to a list, the ranges do not meet.
    int id = romaneio * 10;
    ++id;
    Nota(id, romaneio, id, "E");  // never ticked by default
    for (const char* s : c.situacoes) {
      ++id;
      Nota(id, romaneio, id, s);
    }
    Lista(romaneio);
    auto* f = Nativo();
    NoRomaneio(f, [&] {
      // The default ticks would leave out authorised and cancelled notes, so all are cleared and
      // every note except the "E" one is ticked by hand. In the first case only that note exists
      // and nothing gets ticked.
      f->b_DesmarcarTodosClick(f);
      for (f->Q_Romaneio.First(); !f->Q_Romaneio.Eof(); f->Q_Romaneio.Next())
        if (f->Q_Romaneio.FieldByName("SITUACAO").AsString() != "E") {
          f->Q_Romaneio.Edit();
          f->Q_Romaneio.FieldByName("SEL").SetAsInteger(1);
          f->Q_Romaneio.Post();
        }
      // The dialog count runs on across the cases, so each case compares it with the value before
      // its own click.
      const int editores = dialogs->Count("TF_eDocObservacao");
      if (c.recusa) messages->ExpectDlg(c.recusa, ui::mtWarning, ui::mbOK);
      dialogs->On("TF_eDocObservacao", [](ui::Form&) { return ui::mrCancel; });
      f->btnObservacoesRomaneio->Click();
      messages->VerifyDone();
      EXPECT_EQ(dialogs->Count("TF_eDocObservacao") - editores, c.recusa ? 0 : 1);
      if (!c.recusa) {
        EXPECT_EQ(f->Q_Observacoes.FieldByName("TIPO").AsString(), "ns");
      }
    });
  }
}

// The checks depend on each other: the control row must exist and be open before the note's exit
// date is compared with the chosen day. Earlier and later notes give different messages, and the
// earlier one quotes both dates.
TEST_F(Selecao, BillingDateControlChecksEveryNormalNoteOfTheLoadList) {
  const double dia = 46000;  // 09/12/2025
  struct Caso {
    const char* nome;
    const char* situacao;  // null: no control row
    // Dates are day numbers, so dia - 1 is 08/12/2025 and dia + 1 is 10/12/2025, as the messages
    // print them.
    double saidaNota;
    int forma;
    const char* mensagem;  // null: passes
  } const casos[] = {
      {"no control row", nullptr, dia, 1, "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
      {"prepared", "P", dia, 1, "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
      {"closed", "F", dia, 1, "Operação não permitida! A Data de Faturamento escolhida está Fechada! "},
      {"a day earlier", "A", dia - 1, 1,
       "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela "
       "principal! (Data Saída Nota: 08/12/2025 Data de Faturamento: 09/12/2025)"},
      {"a day later", "A", dia + 1, 1, "A Data Movimento 10/12/2025 maior que a Data do Faturamento 09/12/2025"},
      {"same day", "A", dia, 1, nullptr},
      {"contingency note is not checked", "F", dia, 4, nullptr},
  };
  int romaneio = 40;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The control row is inserted with the same identifier each time, so the previous case's row
    // has to go first. Without a new one, the date counts as not opened.
    Sql("DELETE TALVO_FIS.CONTROLE_DATA_FATURAMENTO");
    if (c.situacao)
      Sql("INSERT INTO TALVO_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
          "DATA_FATURAMENTO, SITUACAO) VALUES (1, 1, :d, :s)",
          {{"d", dia}, {"s", c.situacao}});
    Romaneio(++romaneio);
    // The last case passes emission form 4 with a closed control row and still goes through, which
    // shows that the form exempts the note before the row matters.
    Nota(romaneio * 10, romaneio, romaneio, "D", c.forma, false, c.saidaNota);
    Lista(romaneio);
    auto* f = Nativo();
    // The same day as dia, given as text. It has to be set before the check, which compares the
    // notes with it.
    f->parametroControleDataFaturamento(1, "09/12/2025", 1);
    NoRomaneio(f, [&] {
      if (c.mensagem) {
        messages->ExpectBox(c.mensagem, "Gerenciador e-Doc", ui::IDOK);
        // The refusal shows its box and then raises EAbort, which stops the calling operation.
        EXPECT_THROW(f->VerificaDataFaturamentoRomaneio(), ui::EAbort);
      } else {
        EXPECT_NO_THROW(f->VerificaDataFaturamentoRomaneio());
      }
      messages->VerifyDone();
    });
  }
}

TEST_F(Selecao, ThePreferenceRowIsWrittenWhenTheServiceScreenCloses) {
  ServicoNoAr();
  // The stray spaces and the empty piece between the semicolons are deliberate: the list must come
  // out as two clean names.
  Sql("UPDATE TALVO_NFE.PARAMETROS SET IMPRESSORAS_EDOC = 'Expedição ;; Faturamento; '");
  // Ties the database user running the test to entity 31, the owner under which the preference row
  // is stored and looked up.
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) SELECT 1, 'Ana', USER, 31 FROM DUAL");
  Romaneio(10);
  Nota(101, 10, 5001, "D");
  // A person without a row who leaves the box unticked.
  Lista(10);
  auto* f = Servico();
  NoRomaneio(f, [&] {
    EXPECT_FALSE(f->CheckUtilizaImpressaoEdoc->Checked());
    EXPECT_FALSE(f->ComboBoxImpressoras->Visible());
    // Closing is what saves the preferences, so it is called on the form itself and not left to
    // the handler's mrCancel.
    f->Close();
  });
  // A row is written even though the box was never touched, with 0 and no printer, so the next
  // opening finds a stored choice.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = 31 AND "
                  "UTILIZA_IMPRESSAO_EDOC = 0 AND IMPRESSORA IS NULL"),
            1);
  // The stored printer is chosen again from the list, empty pieces skipped.
  Sql("UPDATE TALVO.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = 1, IMPRESSORA = 'Faturamento'");
  Lista(10);
  auto* g = Servico();
  NoRomaneio(g, [&] {
    EXPECT_TRUE(g->CheckUtilizaImpressaoEdoc->Checked());
    EXPECT_EQ(g->ComboBoxImpressoras->Items(), (std::vector<std::string>{"Expedição", "Faturamento"}));
    EXPECT_EQ(g->ComboBoxImpressoras->Text(), "Faturamento");
    // Entry 0 is Expedição, a change from the stored Faturamento, so the value read at the end can
    // only come from this second save.
    g->ComboBoxImpressoras->SetItemIndex(0);
    g->Close();
  });
  // The second closing has to update the existing row. A count of 2 would mean that each closing
  // adds another.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.USUARIO_PREFERENCIAS"), 1);
  EXPECT_EQ(session->QueryValue("SELECT IMPRESSORA FROM TALVO.USUARIO_PREFERENCIAS").AsString(), "Expedição");
}

// A preference row the database refuses (its key already taken) is told on closing; the screen still closes.
TEST_F(Selecao, APreferenceSaveThatFailsOnClosingIsTold) {
  ServicoNoAr();
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) SELECT 1, 'Ana', USER, 31 FROM DUAL");
  // Another person's rows hold the keys the sequence gives next.
  const double proxima = session->QueryValue("SELECT TALVO.SQ_USUARIO_PREFERENCIAS.NEXTVAL FROM DUAL").AsFloat();
  for (int k = 0; k <= 40; ++k)
    Sql("INSERT INTO TALVO.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, ID_ENTIDADE) "
        "VALUES (" + db::FormatNumber(proxima + k) + ", 0, 99)");
  Romaneio(10);
  Nota(101, 10, 5001, "D");
  Lista(10);
  auto* f = Servico();
  // Registered before the page opens because the warning appears during Close, inside the handler.
  messages->ExpectDlg("Atenção! Não foi possível gravar as preferências de impressão do usuário!", ui::mtWarning,
                      ui::mbOK);
  NoRomaneio(f, [&] { f->Close(); });
  messages->VerifyDone();
  // The blocking rows belong to entity 99, so a count of 0 for entity 31 shows that nothing was
  // saved for this user.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = 31"), 0);
}

// NF-e and CT-e read the same entry differently. SVC-SP gives 8 for the CT-e but falls back to
// Normal for the NF-e, while SVC-AN gives 6 for the NF-e and does not touch the CT-e. The suffix
// "(Desabilitado)" is ignored.
TEST_F(Selecao, EmissionModesAreReadFromTheChosenEntry) {
  auto* f = Nativo();
  struct Caso {
    const char* entrada;
    int nfe;
    const char* descricaoNFe;
    int cte;  // 0: left as it was
  } const casos[] = {
      {"Normal", 1, "Normal", 1},         {"FS-DA (Desabilitado)", 5, "FS-DA", 5}, {"SVC-AN", 6, "SVC-AN", 0},
      {"SVC-RS", 7, "SVC-RS", 7},         {"SVC-SP", 1, "Normal", 8},             {"EPEC", 4, "EPEC", 4},
      {"NFF", 1, "Normal", 3},            {"Contingência", 1, "Normal", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.entrada);
    f->comboModo->SetItems({c.entrada});
    f->comboModo->SetItemIndex(0);
    TFormaEmissao nfe, cte;
    // Zero is not a code any entry gives, so finding it afterwards proves that the record was not
    // written.
    cte.codigo = 0;
    f->LeFormaEmissaoNFe(nfe);
    f->LeFormaEmissaoCTe(cte);
    EXPECT_EQ(nfe.codigo, c.nfe);
    EXPECT_EQ(nfe.descricao, c.descricaoNFe);
    EXPECT_EQ(cte.codigo, c.cte);
  }
  f->comboModo->SetItemIndex(-1);
  TFormaEmissao semEscolha;
  // Nine is another value that no entry gives; it would be lost if an empty choice were read as
  // Normal.
  semEscolha.codigo = 9;
  f->LeFormaEmissaoCTe(semEscolha);
  EXPECT_EQ(semEscolha.codigo, 9) << "with no entry chosen the record is left as it was";
}

// Colour and text go together: a green line shows only the description, while red and black lines
// put the return code before it. Situation P depends on the emission form as well, green under
// EPEC and red under Normal.
TEST_F(Selecao, TheResultLineOfADocumentFollowsItsSituation) {
  struct Caso {
    const char* situacao;
    const char* forma;
    const char* linha;
    QColor cor;
  } const casos[] = {
      {"P", "EPEC", "NFe: 5001 : Evento registrado", QColor(0, 128, 0)},
      {"P", "Normal", "NFe: 5001 : Código 105  Evento registrado", QColor(255, 0, 0)},
      {"G", "Normal", "NFe: 5001 : Código 105  Evento registrado", QColor(255, 0, 0)},
      {"C", "Normal", "NFe: 5001 : Evento registrado", QColor(0, 128, 0)},
      {"A", "Normal", "NFe: 5001 : Evento registrado", QColor(0, 128, 0)},
      {"E", "Normal", "NFe: 5001 : Código 105  Evento registrado", QColor(0, 0, 0)},
  };
  auto* f = Nativo();
  // All cases write to the same form's log, so the line of a case is found by its position.
  int i = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.situacao) + " " + c.forma);
    TRetornoManager r;
    r.situacao = c.situacao;
    r.descricaoFormaEmissao = c.forma;
    r.numero_documento = "5001";
    // The spaces around the code must not reach the line, which is expected to read "Código 105".
    r.codigoRetorno = " 105 ";
    r.descricaoRetorno = "Evento registrado";
    f->ExibeRetornoDocumento(r, "NFe");
    EXPECT_EQ(f->RichProgresso->Lines().at(i), c.linha);
    EXPECT_EQ(f->RichProgresso->LineColor(i), c.cor);
    ++i;
  }
}

TEST_F(Selecao, SmallRoutines) {
  auto* f = Nativo();
  // The processed document inside a service reply.
  EXPECT_EQ(TF_eDoc_Frame::extrairXmlProcessado("123456789<nfeProc><NFe/></nfeProc>lixo", false),
            "<nfeProc><NFe/></nfeProc>");
  EXPECT_EQ(TF_eDoc_Frame::extrairXmlProcessado("123456789<cteProc/></cteProc>\r\n", true), "<cteProc/></cteProc>");
  // The contingency reasons, empty pieces skipped, none chosen.
  f->CarregaMotivosContingencia(" Falha na SEFAZ ;; Sem internet;");
  EXPECT_EQ(f->ComboBoxMotivoContingencia->Items(), (std::vector<std::string>{"Falha na SEFAZ", "Sem internet"}));
  EXPECT_EQ(f->ComboBoxMotivoContingencia->ItemIndex(), -1);
  // The action switch: the consultation buttons may stay on.
  f->HabilitaBotoes(false, true);
  // The first argument governs the sending and status buttons, the second the consultation ones.
  // With false and true, only observations and receipt stay usable.
  EXPECT_FALSE(f->btnEnvia->Enabled());
  EXPECT_FALSE(f->btnAtualizaStatus->Enabled());
  EXPECT_TRUE(f->btnObservacoesRomaneio->Enabled());
  EXPECT_TRUE(f->btnComprovante->Enabled());
  f->HabilitaBotoes(true, false);
  EXPECT_TRUE(f->btnEnvia->Enabled());
  // The server clock.
  EXPECT_GT(f->fDataServidor(), 40000);
  // The communication-failure panel: a short text centred and bold, a long one as it is.
  f->ExibeAvisoComunicacao(true, "Manager eDoc fora do ar");
  // The warning takes the place of the progress and manager groups and switches sending off, but
  // leaves the documents button usable.
  EXPECT_TRUE(f->pnlStatusComunicacaoManager->Visible());
  EXPECT_FALSE(f->GroupProgresso->Visible());
  EXPECT_FALSE(f->GroupGerenciador->Visible());
  EXPECT_FALSE(f->btnEnvia->Enabled());
  EXPECT_TRUE(f->btnDocumentos->Enabled());
  // The two line breaks push the short text down towards the middle of the box; the 120-character
  // text below comes back without them.
  EXPECT_EQ(f->MemoMensagemFalhaComunicacao->Text(), "\n\nManager eDoc fora do ar");
  const std::string longo(120, 'x');
  f->ExibeAvisoComunicacao(false, longo);
  EXPECT_EQ(f->MemoMensagemFalhaComunicacao->Text(), longo);
  // The call with false still changes the text but hides the panel, and brings the manager group
  // and the send button back.
  EXPECT_FALSE(f->pnlStatusComunicacaoManager->Visible());
  EXPECT_TRUE(f->GroupGerenciador->Visible());
  EXPECT_TRUE(f->btnEnvia->Enabled());
}

TEST_F(Selecao, CopyingTheAccessKeyPutsItOnTheClipboard) {
  Romaneio(10);
  Nota(101, 10, 5001, "A");
  auto* f = Nativo();
  dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
    f->CopiarChaveAcesso1->Click();
    EXPECT_EQ(ui::ClipboardText(), f->Q_NFe.FieldByName("CHAVE_ACESSO").AsString());
    // The comparison above would also hold if both sides were empty, so the length of an NF-e
    // access key, 44 digits, is checked too.
    EXPECT_EQ(ui::ClipboardText().size(), 44u);
    return ui::mrCancel;
  });
  f->gerenciarNFe(101);
}

// The note's digitable line is read afresh from its titles, not from what the note last stored.
TEST_F(Selecao, TheNotesDigitableLineComesFromItsTitles) {
  Romaneio(10);
  Nota(101, 10, 5001, "A");
  // The stored text is one that the package function would not produce, so seeing it on screen
  // would mean the column was read.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET LINHA_DIGITAVEL = 'LINHA GUARDADA' WHERE ID_NOTA_FISCAL = 101");
  auto* f = Nativo();
  bool visto = false;
  dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
    visto = true;
    EXPECT_EQ(f->Q_NFe.FieldByName("LINHA_DIGITAVEL").AsString(),
              session->QueryValue("SELECT TALVO_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(101) FROM DUAL").AsString());
    // Equality with the function's result is not enough if the function itself returned the stored
    // line, so that text is ruled out separately.
    EXPECT_NE(f->Q_NFe.FieldByName("LINHA_DIGITAVEL").AsString(), "LINHA GUARDADA");
    return ui::mrCancel;
  });
  f->gerenciarNFe(101);
  // Both comparisons run inside the handler; this flag makes the test fail if the page was never
  // shown.
  EXPECT_TRUE(visto);
}

}  // namespace
}  // namespace edoc::test
