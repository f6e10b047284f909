// The titles to pay of the demo company: the list as "Módulos" opens it, a
// search by a supplier's name, the open dollar title in the detail with its
// net value and exchange panel, a new DUP title stored and listed at once, and
// an open title apportioned and moved by an occurrence.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "finance/ModalidadeFormas.h"
#include "finance/ModalidadeListasBanco.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_DataPagamento.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/U_Titulo_Pagar_Detalhe_Custo.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "finance/tests/ValoresListaPagar.h"
#include "foundation/U_TALVO.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screenshot.h"

#include <QFontMetrics>

namespace {

class TituloPagarDemo : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    // The demo's bar-code reader rows name the workstation's first serial port, which tests running
    // side by side would contend for (the one that loses says it cannot open the reader); the reader
    // has its own tests through a pseudo-terminal.
    session_->Execute("DELETE FROM TALVO_PCP.PARAMETRO_BALANCA");
  }
  void TearDown() override {
    if (lista) ui::Free(lista);
    DemoSessionTest::TearDown();
  }
  std::set<std::string> Numeros() {
    std::set<std::string> n;
    db::Query& q = lista->Q_TituloPagar;
    for (q.First(); !q.Eof(); q.Next()) n.insert(q.FieldByName("NUMERO_TITULO").AsString());
    return n;
  }
  bool Vai(const std::string& numero) {
    db::Query& q = lista->Q_TituloPagar;
    for (q.First(); !q.Eof(); q.Next())
      if (q.FieldByName("NUMERO_TITULO").AsString() == numero) return true;
    return false;
  }
  TF_Titulo_Pagar* lista = nullptr;
};

}  // namespace

TEST_F(TituloPagarDemo, TheClerkListsSearchesChangesAndTypesTitles) {
  session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  lista = CriaTitulosPagar(app.get());
  lista->DoShowing();
  // Only "Abertos": the open titles not yet due.
  EXPECT_EQ(Numeros(), (std::set<std::string>{"NF-7001-1", "FRETE-339", "INV-US-5521", "PREV-JAN", "CONV-12",
                                              "FOLHA-1226", "MENS-901", "NF-7002-91"}));
  lista->CheckBox3->SetChecked(true);
  lista->ComboBox1->SetItemIndex(4);  // "Favorecido"
  lista->ComboBox1Change(lista->ComboBox1);
  lista->ComboBox2->SetText("Contendo");
  // The name as it is written: the case buttons fold only the text typed.
  lista->RadioIdentico->SetChecked(true);
  lista->Word_Search->SetText("Taquari");
  lista->B_PesquisaClick(lista->B_Pesquisa);
  EXPECT_EQ(Numeros(), (std::set<std::string>{"NF-7001-1", "NF-7001-2", "ADI-77"}));

  // The open dollar title: editable, today's net value, the exchange-closing panel.
  lista->Word_Search->SetText("");
  lista->B_PesquisaClick(lista->B_Pesquisa);
  ASSERT_TRUE(Vai("INV-US-5521"));
  bool editavel = false, painel = false;
  double liquido = -1;
  dialogs->On("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
    TF_Titulo_Pagar_Detalhe& d = *lista->Detalhe;
    editavel = lista->Q_TituloPagar.State() == db::DataSetState::Edit;
    painel = d.pnlFechamentoCambio->Visible();
    liquido = d.CalculaValorLiquidoTitulo();
    EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet1);
    return ui::mrCancel;
  });
  lista->B_AlteraClick(lista->B_Altera);
  EXPECT_TRUE(editavel);
  EXPECT_TRUE(painel);
  EXPECT_DOUBLE_EQ(liquido, 12500);

  // A new DUP title of a demo supplier, stored and listed at once.
  dialogs->On("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
    db::Query& q = lista->Q_TituloPagar;
    EXPECT_EQ(q.FieldByName("CODIGO_ESPECIE").AsString(), "DUP");
    q.FieldByName("NUMERO_TITULO").SetAsString("NF-7002-99");
    q.FieldByName("CODIGO_FORNECEDOR").SetAsInteger(7002);
    lista->Detalhe->DBEdit2Exit(lista->Detalhe->DBEdit2);
    q.FieldByName("VALOR").SetAsFloat(980);
    const double hoje = std::floor(DataHoraServidor());
    q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(hoje + 20);
    q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(hoje + 20);
    lista->Detalhe->B_GravaClick(lista->Detalhe->B_Grava);
    return ui::mrOk;
  });
  lista->B_NovoClick(lista->B_Novo);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'NF-7002-99' AND VALOR = 980"
                  " AND CODIGO_FORNECEDOR = 7002")
                .AsInteger(),
            1);
  // Listed at once with the figures a search gives it (its updated value was 0,00 until a new search).
  db::Query& q = lista->Q_TituloPagar;
  ASSERT_EQ(q.FieldByName("NUMERO_TITULO").AsString(), "NF-7002-99");
  EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_ATUALIZADO").AsFloat(), 980);
  EXPECT_EQ(q.FieldByName("SITUACAO").AsString(), "Pendente");
  lista->B_PesquisaClick(lista->B_Pesquisa);
  EXPECT_TRUE(Vai("NF-7002-99"));
}

// CT-2611's cheque came back: its history shows the reversed payment, the reversal and the payment that
// settled it; only the last counts as settled.
// Every title of the demo, on the list, carries the values the title routines
// give it: today, a month before and a month after (the clerk here may work in
// every company).
TEST_F(TituloPagarDemo, EveryDemoTitleHasTheRoutinesValuesOnTheList) {
  session_->Execute(
      "INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, E.CODIGO_EMPRESA FROM TALVO_FIS.EMPRESA E"
      " WHERE NOT EXISTS (SELECT 1 FROM TALVO.EMPRESA_USUARIO U WHERE U.USERNAME = USER AND U.CODIGO_EMPRESA = E.CODIGO_EMPRESA)");
  // The titles the list's joins show: of a known species and currency (the demo's
  // imported invoices leave some titles without a species row).
  const double titulos = Valor(
      "SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR T"
      " WHERE EXISTS (SELECT 1 FROM TALVO_FIN.ESPECIE_TITULO E WHERE E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO)"
      "   AND EXISTS (SELECT 1 FROM TALVO_FIN.INDICE I WHERE I.CODIGO_INDICE = T.CODIGO_INDICE)"
      "   AND EXISTS (SELECT 1 FROM TALVO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL)").AsFloat();
  ASSERT_GT(titulos, 10);
  const double hoje = std::floor(DataHoraServidor());
  const std::string usuario = Valor("SELECT USER FROM DUAL").AsString();
  for (double dia : {hoje - 30, hoje, hoje + 30})
    EXPECT_EQ(titulo_pagar_teste::ConfereValoresComRotinas(module_.Database1, dia, usuario), titulos);
}

TEST_F(TituloPagarDemo, TheSettledTitleShowsItsReversedChequeInItsHistory) {
  session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  lista = CriaTitulosPagar(app.get());
  lista->DoShowing();
  lista->CheckBox2->SetChecked(true);
  lista->B_PesquisaClick(lista->B_Pesquisa);
  ASSERT_TRUE(Vai("CT-2611"));
  std::vector<std::pair<std::string, int>> historico;
  double liquidado = 0;
  std::string liquidadoTexto;
  dialogs->On("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
    db::Query& b = lista->Detalhe->Q_Baixa;
    for (b.First(); !b.Eof(); b.Next())
      historico.push_back({b.FieldByName("DOCUMENTO").AsString(), static_cast<int>(b.FieldByName("ESTORNO").AsInteger())});
    liquidado = lista->Detalhe->Q_Resumo.FieldByName("VALOR_LIQUIDADO_N").AsFloat();
    liquidadoTexto = lista->Detalhe->DBTextLiquidadoN->Caption();
    return ui::mrCancel;
  });
  lista->B_AlteraClick(lista->B_Altera);
  EXPECT_EQ(historico, (std::vector<std::pair<std::string, int>>{
                           {"(CHQ) CH-004417", 0}, {"(CHQ) EST-004417", 1}, {"() ", 0}}));
  EXPECT_DOUBLE_EQ(liquidado, 1250) << "the title's value, paid once";
  EXPECT_EQ(liquidadoTexto, "1.250,00");
}

// The demo clerk splits NF-7001-1 by hand over a commitment and cost object of
// his, then by his apportionment table, and moves its due date by an
// occurrence; the list shows the new due date.
TEST_F(TituloPagarDemo, TheClerkApportionsATitleAndMovesItsDueDateByAnOccurrence) {
  session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  lista = CriaTitulosPagar(app.get());
  lista->DoShowing();
  ASSERT_TRUE(Vai("NF-7001-1"));
  const double hoje = std::floor(DataHoraServidor());
  const std::string novo = db::FormatDateTime("ddmmyyyy", hoje + 45);
  auto linhas = [this] {
    std::string r;
    db::Statement s = session_->Prepare(
        "SELECT C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, C.VALOR FROM TALVO_FIN.CUSTO_TITULO_PAGAR C"
        " JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR"
        " WHERE T.NUMERO_TITULO = 'NF-7001-1' ORDER BY C.CODIGO_OBJETO_CUSTO");
    while (s.Step())
      r += (r.empty() ? "" : " ") + s.Column(0).AsString() + "/" + s.Column(1).AsString() + "=" +
           db::FormatFloat("0.00", s.Column(2).AsFloat());
    return r;
  };
  std::string aMao, pelaTabela;
  dialogs->On("TF_Titulo_Pagar_Detalhe_Custo", [&](ui::Form& f) {
    auto& c = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(f);
    db::Query& k = lista->Detalhe->Q_Custo_Titulo_Pagar;
    EXPECT_DOUBLE_EQ(k.FieldByName("VALOR").AsFloat(), 4800) << "the whole value is still to distribute";
    k.FieldByName("CODIGO_EMPENHO").SetAsInteger(4201);
    c.DBEdit3Exit(c.DBEdit3);
    k.FieldByName("CODIGO_OBJETO_CUSTO").SetAsInteger(51);
    c.DBEdit2Exit(c.DBEdit2);
    c.B_Grava->Click();
    return ui::mrOk;
  });
  dialogs->On("TF_Titulo_Pagar_Detalhe_Ocorrencia", [&](ui::Form& f) {
    auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
    lista->Detalhe->Q_HistoricoOcorrencia.FieldByName("ID_OCORRENCIA_PAGAR").SetAsInteger(2);
    o.DBEdit1Exit(o.DBEdit1);
    o.DezeziMaskEdit1->SetText(novo);
    o.B_Grava->Click();
    return ui::mrOk;
  });
  double vencimento = 0;
  dialogs->On("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
    TF_Titulo_Pagar_Detalhe& d = *lista->Detalhe;
    d.PageControl1->SetActivePage(d.TabSheet2);
    d.PageControl1Change(d.PageControl1);
    d.b_adiciona->Click();
    aMao = linhas();
    d.Edit2->SetText("1");
    d.Edit2Exit(d.Edit2);
    messages->ExpectDlg("Deseja incluir a Distribuição Financeira com base na Tabela Energia da planta?",
                        ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    d.SpeedButton5->Click();
    pelaTabela = linhas();
    EXPECT_TRUE(d.Verifica_Rateio());
    d.PageControl1->SetActivePage(d.TabSheet5);
    d.b_add_ocorrencia->Click();
    vencimento = lista->Q_TituloPagar.FieldByName("DATA_VENCIMENTO").AsDateTime();
    return ui::mrCancel;
  });
  lista->B_AlteraClick(lista->B_Altera);
  messages->VerifyDone();
  EXPECT_EQ(aMao, "4201/51=4800,00");
  EXPECT_EQ(pelaTabela, "4202/51=2880,00 4202/52=1440,00 4202/53=480,00");
  EXPECT_DOUBLE_EQ(vencimento, hoje + 45);
  lista->B_PesquisaClick(lista->B_Pesquisa);
  ASSERT_TRUE(Vai("NF-7001-1"));
  EXPECT_DOUBLE_EQ(lista->Q_TituloPagar.FieldByName("DATA_VENCIMENTO").AsDateTime(), hoje + 45);
}

// Two settled titles of Boa Viagem marked, "&Recibo": one receipt in layout F for
// both, the amount paid (the cheque that came back counts nothing) in figures and words.
TEST_F(TituloPagarDemo, TheReceiptOfTwoSettledTitlesPrintsInLayoutF) {
  session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  lista = CriaTitulosPagar(app.get());
  lista->DoShowing();
  lista->CheckBox1->SetChecked(false);
  lista->CheckBox2->SetChecked(true);
  lista->B_PesquisaClick(lista->B_Pesquisa);
  lista->DBGrid1->ClearSelection();
  for (const char* n : {"CT-2611", "FRETE-301"}) {
    ASSERT_TRUE(Vai(n)) << n;
    lista->DBGrid1->SetCurrentRowSelected(true);
  }
  int previews = 0;
  dialogs->On("TF_Preview", [&](ui::Form&) {
    ++previews;
    return ui::mrCancel;
  });
  lista->B_ReciboClick(lista->B_Recibo);
  ASSERT_EQ(previews, 1);
  const report::Documento& d = lista->DataPagamento->ppRLayout_F.Paginas();
  ASSERT_EQ(d.QtePaginas(), 1);
  for (const char* t : {"CT-2611, FRETE-301", "Transportes Boa Viagem Ltda", "1.250,00",
                        "(mil duzentos e cinquenta reais)", "Documento: (CHQ) EST-004417", "Valor : -1.250,00",
                        "1ª Via", "2ª Via", "dando ampla, geral e irrevogável quitação"})
    EXPECT_TRUE(d.PaginaContem(0, t)) << t << "\n" << testing::PrintToString(d.Textos(0));
}

// NF-7002-91 has three modality rows, one rejected by the bank: the clerk adds
// a credit to the carrier's Itaú account and a DOC at Banco do Brasil for
// what is left, and both rows are stored with the title fully covered.
TEST_F(TituloPagarDemo, TheClerkCoversWhatTheRejectedModalityLeftOpen) {
  session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  lista = CriaTitulosPagar(app.get());
  lista->DoShowing();
  ASSERT_TRUE(Vai("NF-7002-91"));
  struct Linha {
    int banco;
    const char* codigo;
    double valor;
  };
  const Linha novas[] = {{341, "01", 1000}, {1, "03", 700}};
  int proxima = 0;
  std::vector<double> propostas;
  dialogs->On("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form& f) {
    auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
    const Linha& l = novas[proxima++];
    db::Query& q = lista->Detalhe->Q_Titulo_Modalidade;
    propostas.push_back(q.FieldByName("VALOR").AsFloat());
    q.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(l.banco);
    m.DBEdit2Exit(m.DBEdit2);
    const auto& formas = FormasLancamento(l.banco);
    for (size_t i = 0; i < formas.size(); ++i)
      if (std::string(formas[i].codigo) == l.codigo) m.FormaLancamento(l.banco)->PickItem(static_cast<int>(i));
    ui::Application::ProcessMessages();
    // A new Banco do Brasil row starts as a person's; the carrier is a company.
    if (l.banco == 1) m.Find<ui::DBRadioGroup>("rgTipoPessoaBB")->SetItemIndex(1);
    q.FieldByName("VALOR").SetAsFloat(l.valor);
    m.B_Grava->Click();
    return ui::mrOk;
  });
  std::string antes, depois;
  std::vector<std::string> cortados;
  int linhasGrade = 0;
  bool adicionaDepois = true;
  dialogs->On("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
    TF_Titulo_Pagar_Detalhe& d = *lista->Detalhe;
    d.PageControl1->SetActivePage(d.TabSheet4);
    d.PageControl1Change(d.PageControl1);
    antes = d.DBTextValorCarteira->Caption();
    d.SpeedButton1->Click();
    d.SpeedButton1->Click();
    depois = d.DBTextValorCarteira->Caption();
    adicionaDepois = d.SpeedButton1->Enabled();
    // Every text of the five rows fits its column: "Banco Bradesco S.A.", "Pagamento de Títulos de
    // Outros Bancos" and the carrier's name are read whole.
    d.resize(1240, 560);
    ui::Application::ProcessMessages();
    const QFontMetrics medidas(d.DBGrid3->Widget()->font());
    cortados.clear();
    for (int r = 0; r < d.DBGrid3->ViewRowCount(); ++r)
      for (ui::GridColumn* c : d.DBGrid3->Columns())
        for (const std::string& t : {c->CellText(d.DBGrid3->RecordOfViewRow(r)), c->Caption()})
          if (medidas.horizontalAdvance(QString::fromStdString(t)) + 8 > c->Width()) cortados.push_back(t);
    linhasGrade = d.DBGrid3->ViewRowCount();
    EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_Titulo_Pagar_Detalhe-modalidades").empty());
    d.B_GravaClick(d.B_Grava);
    return ui::mrOk;
  });
  lista->B_AlteraClick(lista->B_Altera);
  EXPECT_EQ(antes, "1.700,00") << "the rejected 700,00 is open again";
  EXPECT_EQ(propostas, (std::vector<double>{1700, 700}));
  EXPECT_EQ(depois, "0,00");
  EXPECT_FALSE(adicionaDepois);
  EXPECT_EQ(linhasGrade, 5);
  EXPECT_EQ(cortados, std::vector<std::string>{}) << "texts cut by their column";
  std::string linhas;
  db::Statement s = session_->Prepare(
      "SELECT CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, VALOR, CODIGO_BANCO_FORNECEDOR, CNPJ_CPF_FAVORECIDO"
      " FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 9021 AND ID_TITULO_PAGAR_MODALIDADE > 13"
      " ORDER BY ID_TITULO_PAGAR_MODALIDADE");
  while (s.Step())
    linhas += s.Column(0).AsString() + "/" + s.Column(1).AsString() + "=" + db::FormatFloat("0.00", s.Column(2).AsFloat()) +
              " " + s.Column(3).AsString() + " " + s.Column(4).AsString() + ";";
  EXPECT_EQ(linhas, "341/01=1000,00 341 ;1/03=700,00 341 22.333.444/0003-43;")
      << "the Itaú credit page names no favoured party; the DOC names the carrier as its register holds it";
  EXPECT_DOUBLE_EQ(
      session_->QueryValue("SELECT VALOR_CARTEIRA FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 9021").AsFloat(),
      0);
}

TEST_F(TituloPagarDemo, TheClerkTypesABradescoSlipsLineAndItsDefaultTypeCutsIt) {
  session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  lista = CriaTitulosPagar(app.get());
  lista->DoShowing();
  ASSERT_TRUE(Vai("NF-7002-91"));
  const std::string linha = "23791101213456788005871234570001699990000300000";
  dialogs->On("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form& f) {
    auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
    db::Query& q = lista->Detalhe->Q_Titulo_Modalidade;
    q.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(237);
    m.DBEdit2Exit(m.DBEdit2);
    const auto& formas = FormasLancamento(237);
    for (size_t i = 0; i < formas.size(); ++i)
      if (std::string(formas[i].codigo) == "31") m.FormaLancamento(237)->PickItem(static_cast<int>(i));
    ui::Application::ProcessMessages();
    q.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
    auto* banco = m.Find<ui::DBEdit>("dbtCodBancoFornBradesco");
    banco->OnExit(banco);
    m.Find<ui::RadioGroup>("rgTipoLayoutBradesco")->SetItemIndex(1);
    auto* codigo = m.Find<ui::Edit>("edtCodBarBradesco");
    codigo->SetText(linha);
    int enter = Qt::Key_Return;
    codigo->OnKeyDown(codigo, enter, 0);
    // What the clerk types besides: the carrier as a company, the slip's bar code and its dates.
    m.Find<ui::DBRadioGroup>("rgTipoPessoaBradesco")->SetItemIndex(1);
    const double hoje = std::floor(DataHoraServidor());
    q.FieldByName("CODIGO_BARRA_BOLETO").SetAsString("23796999900003000001101234567880057123457000");
    q.FieldByName("DATA_VENCIMENTO_BOLETO").SetAsDateTime(hoje + 20);
    q.FieldByName("DATA_PAGAMENTO_BOLETO").SetAsDateTime(hoje + 20);
    q.FieldByName("VALOR").SetAsFloat(1700);
    m.B_Grava->Click();
    return ui::mrOk;
  });
  dialogs->On("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
    TF_Titulo_Pagar_Detalhe& d = *lista->Detalhe;
    d.PageControl1->SetActivePage(d.TabSheet4);
    d.PageControl1Change(d.PageControl1);
    d.SpeedButton1->Click();
    d.B_GravaClick(d.B_Grava);
    return ui::mrOk;
  });
  lista->B_AlteraClick(lista->B_Altera);
  db::Statement s = session_->Prepare(
      "SELECT ID_TIPO_CODBAR, CODIGO_BANCO, MOEDA, DIGITO_CODIGO_BARRA, FATOR_VENCIMENTO, VALOR_DOCUMENTO, CAMPO_LIVRE"
      " FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 9021 AND ID_TITULO_PAGAR_MODALIDADE > 13");
  ASSERT_TRUE(s.Step());
  std::string r;
  for (int i = 0; i < 7; ++i) r += (i ? "|" : "") + (i == 5 ? db::FormatFloat("0.00", s.Column(i).AsFloat()) : s.Column(i).AsString());
  EXPECT_EQ(r, "3|237|9|6|9999|3000,00|1101234567880057123457000") << "Bradesco's default type cut the typed line";
}

// The banks whose pages list their kinds from the database: every demo kind opens a sub-page of its
// bank, and the purposes a new row writes are on the bank's lists.
TEST_F(TituloPagarDemo, TheListBanksKindsEachOpenASubPageAndTheirDefaultPurposesAreListed) {
  for (int banco : {41, 422, 637, 756}) {
    db::Statement s = session_->Prepare(
        "SELECT MODALIDADE_PAGAMENTO FROM TALVO_FIN.V_DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = :b");
    s.Bind("b", banco);
    std::set<GrupoModalidade> grupos;
    while (s.Step()) {
      const std::string k = s.Column(0).AsString();
      const GrupoModalidade g = GrupoLayout(banco, k);
      EXPECT_NE(g, GrupoModalidade::Nenhum) << banco << " " << k;
      grupos.insert(g);
    }
    EXPECT_TRUE(grupos.count(GrupoModalidade::Conta) && grupos.count(GrupoModalidade::Boleto)) << banco;
    const std::tuple<const char*, const char*, const char*> padroes[] = {
        {"V_FINALIDADE_DOC_PAGTO", "FINALIDADE_DOC", "20"}, {"V_FINALIDADE_DOC_PAGTO", "FINALIDADE_DOC", "3"},
        {"V_COMP_TIPO_SERVICO_PAGTO", "COMP_TIPO_SERVICO", "01"}, {"V_FINALIDADE_TED_PAGTO", "FINALIDADE_TED", "5"}};
    for (const auto& [visao, coluna, codigo] : padroes)
      EXPECT_EQ(session_
                    ->QueryValue(std::string("SELECT COUNT(*) FROM TALVO_FIN.") + visao + " WHERE CODIGO_BANCO = :b AND " +
                                     coluna + " = :c",
                                 {{"b", banco}, {"c", codigo}})
                    .AsInteger(),
                1)
          << banco << " " << visao << " " << codigo;
  }
}
