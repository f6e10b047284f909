// The supplier advances an NF-e 4.00 import offsets against the invoice: the single advance the
// load offers, the advance dialog of several, what is left for the document's instalments, and the
// scratch list of the advances taken, which keeps them out of the list.
#include <QCoreApplication>

#include "ImportacaoXmlCargaFixture.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"

namespace nota_entrada_teste {
namespace {

using Dialogo = TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3;

const char* const kUm =
    "Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja adicionar esse título na Nota "
    "Entrada?";
const char* const kVarios =
    "Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar os títulos para adicionar na "
    "Nota Entrada?";
const char* const kAcima =
    "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!";

std::string NaoLiquidado(const std::string& numero) {
  return "O adiantamento não está liquidado! Efetue a liquidação deste título (" + numero +
         ") para poder inclui-lo nos Vencimentos desta Nota!";
}

class ImportacaoXmlCargaAdiantamento : public carga::ImportacaoXmlCargaFixture {
public:
  struct Titulo {
    int seq;
    double valor;
    bool liquidado = true;
    int fornecedor = 370;
    const char* aprovacao = "A";
  };
  void Cria(const Titulo& t) {
    Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_FORNECEDOR,"
        " ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, DATA_BAIXA, VALOR_PAGO, SITUACAO_APROVACAO)"
        " VALUES (:s, 1, :n, :f, 'A', :d, :d, :v, 1, :b, :p, :a)",
        {{"s", t.seq}, {"n", "AD-" + std::to_string(t.seq)}, {"f", t.fornecedor},
         db::Param{"d", db::Value(hoje - 10), true}, {"v", t.valor},
         db::Param{"b", t.liquidado ? db::Value(hoje - 9) : db::Value(), true}, {"p", t.liquidado ? t.valor : 0},
         {"a", t.aprovacao}});
    Sql("INSERT INTO TALVO_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR,"
        " VALOR_ADIANTAMENTO) VALUES (:s, :s, :v)",
        {{"s", t.seq}, {"v", t.valor}});
  }
  static void Seleciona(Dialogo& d, compras::ImportacaoXml& i, std::initializer_list<int> titulos) {
    d.DBGrid1->ClearSelection();
    for (int t : titulos) {
      ASSERT_TRUE(i.Q_Titulo_Adiantamento.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(t))) << t;
      d.DBGrid1->SetCurrentRowSelected(true);
    }
  }
  static std::string Listados(compras::ImportacaoXml& i) {
    std::string s;
    db::DataSet& q = i.Q_Titulo_Adiantamento;
    for (q.First(); !q.Eof(); q.Next()) s += q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsString() + ",";
    return s;
  }
};

// The single advance: the answer, its settlement, and what it leaves of the three instalments
// (505.50 on 09/04, 505.00 on 09/05, 505.00 on 08/06 of an invoice of 1515.50).
TEST_F(ImportacaoXmlCargaAdiantamento, TheSingleAdvanceIsCheckedRecordedAndTakenOffTheEarliestInstalments) {
  struct Caso {
    const char* nome;
    double valor;
    bool liquidado;
    int resposta;
    std::string adiantamentos, parcelas, chave1;
  } casos[] = {
      {"above the total: the total, no instalments", 2000, true, ui::mrYes,
       "6371 AD-6371 1515.50 370 1 Adiantamento;", "", "6371,"},
      {"600: the first instalment covered, the second shrinks", 600, true, ui::mrYes,
       "6371 AD-6371 600.00 370 1 Adiantamento;",
       "370 002 410.50 09/05/2026;370 003 505.00 08/06/2026;", "6371,"},
      {"not settled: refused, the instalments whole", 600, false, ui::mrYes, "",
       "370 001 505.50 09/04/2026;370 002 505.00 09/05/2026;370 003 505.00 08/06/2026;", ""},
      {"declined", 600, true, ui::mrNo, "",
       "370 001 505.50 09/04/2026;370 002 505.00 09/05/2026;370 003 505.00 08/06/2026;", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM TALVO_FIN.ADIANTAMENTO_FORNECEDOR");
    Sql("DELETE FROM TALVO_FIN.TITULO_PAGAR");
    Cria({.seq = 6371, .valor = c.valor, .liquidado = c.liquidado});
    auto imp = Novo("nfe400.xml");
    Espera(kUm, c.resposta);
    if (c.resposta == ui::mrYes && !c.liquidado) Espera(NaoLiquidado("AD-6371"));
    imp->CarregaDadosNotaFiscal();
    messages->VerifyDone();
    EXPECT_EQ(Adiantamentos(*imp), c.adiantamentos);
    EXPECT_EQ(Titulos(*imp), c.parcelas);
    EXPECT_EQ(Chave1(), c.chave1);
    EXPECT_EQ(dialogs->Count("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3"), 0);
  }
}

// Several instalments in another order than their due dates: the advance goes to the earliest.
TEST_F(ImportacaoXmlCargaAdiantamento, SeveralInstalmentsLoseTheAdvancesInDueDateOrder) {
  Cria({.seq = 6371, .valor = 700});
  auto imp = Novo("nfe400.xml", {{"2026-04-09", "2026-07-01"}});
  Espera(kUm, ui::mrYes);
  imp->CarregaDadosNotaFiscal();
  // 002 (09/05) is covered, 003 (08/06) loses the remaining 195.00, 001 (now 01/07) stays whole:
  // 700.00 + 310.00 + 505.50 make the invoice's 1515.50.
  EXPECT_EQ(Titulos(*imp), "370 001 505.50 01/07/2026;370 003 310.00 08/06/2026;");
  EXPECT_EQ(imp->somaAdiantamentos(), 700);
  // An invoice of total 0 keeps its instalments whole even with an advance taken.
  auto zero = Novo("nfe400.xml", {{"<vNF>1515.50</vNF>", "<vNF>0.00</vNF>"}});
  Espera(kUm, ui::mrYes);
  zero->CarregaDadosNotaFiscal();
  EXPECT_EQ(Adiantamentos(*zero), "6371 AD-6371 0.00 370 1 Adiantamento;");
  EXPECT_EQ(Titulos(*zero), "370 001 505.50 09/04/2026;370 002 505.00 09/05/2026;370 003 505.00 08/06/2026;");
}

// Several advances go to the dialog: its checks count the advances already taken, a settled one is
// added before an unsettled one stops the click, one above what is left becomes what is left, and
// the taken ones leave the list.
TEST_F(ImportacaoXmlCargaAdiantamento, TheDialogAddsSettledAdvancesWithinWhatTheTotalLeaves) {
  Cria({.seq = 6371, .valor = 1000});
  Cria({.seq = 6372, .valor = 600, .aprovacao = "N"});
  Cria({.seq = 6373, .valor = 300, .liquidado = false});
  auto imp = Novo("nfe400.xml");
  Espera(kVarios, ui::mrYes);
  std::string inicio, depois;
  dialogs->On("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3", [&](ui::Form& f) {
    auto& d = static_cast<Dialogo&>(f);
    EXPECT_EQ(d.Caption(), "Titulo Adiantamento");
    EXPECT_EQ(d.rVALOR_TOTAL, 1515.5);
    EXPECT_FALSE(d.colOrdemCompra->Visible());  // no advance of a purchase order
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3").empty());
    inicio = Listados(*imp);

    Espera("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !");
    d.btnAdicionaVencimento->Click();
    Seleciona(d, *imp, {6371, 6372});  // 1600 of 1515.50
    Espera(kAcima);
    d.btnAdicionaVencimento->Click();
    EXPECT_EQ(Adiantamentos(*imp), "");

    Seleciona(d, *imp, {6372, 6373});
    Espera(NaoLiquidado("AD-6373"));
    d.btnAdicionaVencimento->Click();
    EXPECT_EQ(Adiantamentos(*imp), "6372 AD-6372 600.00 370 0 Adiantamento;");
    EXPECT_EQ(Listados(*imp), "6371,6373,");

    // A second click: 1000 where 915.50 is left becomes 915.50; with two rows the taken 600 counts.
    Seleciona(d, *imp, {6371, 6373});
    Espera(kAcima);
    d.btnAdicionaVencimento->Click();
    Seleciona(d, *imp, {6371});
    d.btnAdicionaVencimento->Click();
    depois = Listados(*imp);
    // Nothing is left of the total: even one more row is refused.
    Seleciona(d, *imp, {6373});
    Espera(kAcima);
    d.btnAdicionaVencimento->Click();
    return ui::mrCancel;
  });
  imp->CarregaDadosNotaFiscal();
  EXPECT_EQ(inicio, "6371,6372,6373,");
  EXPECT_EQ(depois, "6373,");
  EXPECT_EQ(Adiantamentos(*imp), "6372 AD-6372 600.00 370 0 Adiantamento;6371 AD-6371 915.50 370 1 Adiantamento;");
  EXPECT_EQ(Titulos(*imp), "");  // the advances reach the total
  EXPECT_EQ(Chave1(), "6371,6372,");
  EXPECT_EQ(dialogs->Count("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3"), 1);
}

TEST_F(ImportacaoXmlCargaAdiantamento, TheDialogRefusesAnyAdvanceOnAZeroInvoice) {
  Cria({.seq = 6371, .valor = 200});
  Cria({.seq = 6372, .valor = 100});
  // Advances of another supplier group stay out of the list.
  Cria({.seq = 6379, .valor = 50, .fornecedor = 371});
  auto imp = Novo("nfe400.xml", {{"<vNF>1515.50</vNF>", "<vNF>0.00</vNF>"}});
  Espera(kVarios, ui::mrYes);
  dialogs->On("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3", [&](ui::Form& f) {
    auto& d = static_cast<Dialogo&>(f);
    EXPECT_EQ(Listados(*imp), "6371,6372,");
    // A click on a column's title sorts the list by it and drops the selection.
    Seleciona(d, *imp, {6371});
    for (ui::GridColumn* c : d.DBGrid1->Columns())
      if (c->Caption() == "Valor Aberto") d.DBGrid1->ClickTitle(c);
    EXPECT_EQ(Listados(*imp), "6372,6371,");
    EXPECT_EQ(d.DBGrid1->SelectedCount(), 0);
    Seleciona(d, *imp, {6371});
    Espera(kAcima);
    d.btnAdicionaVencimento->Click();
    return ui::mrCancel;
  });
  imp->CarregaDadosNotaFiscal();
  EXPECT_EQ(Adiantamentos(*imp), "");
  EXPECT_EQ(Titulos(*imp), "370 001 505.50 09/04/2026;370 002 505.00 09/05/2026;370 003 505.00 08/06/2026;");
}

}  // namespace
}  // namespace nota_entrada_teste
