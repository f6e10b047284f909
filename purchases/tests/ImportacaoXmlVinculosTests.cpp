// What an imported invoice is tied to besides its orders: the occurrence reports of the issuer's
// client with their checks and the card test that locks the financial rule, cattle orders, the
// expense contract and its instalment, the related-document rows of the save, the save's four
// refusals, and the NF-e 4.00 screen's buttons, exits and F3 of these groups.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ImportacaoXmlCargaFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXmlFormularios.h"
#include "purchases/U_ImportacaoXmlTela.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"

namespace nota_entrada_teste {
namespace {

using compras::ImportacaoXml;
using compras::TelaImportacaoXml;

// Title of the message box expected from the save's refusals, checked together with its text
// through EsperaCaixa.
constexpr const char* kInformacao = ".:: Informação ::.";

// Data shared by the groups of tests below. Reports 904 to 907 each miss one condition of the
// lookup (untied, not going out again, company 1, right client), so a filter that stops working
// shows up as an extra number in `oferecidas`.
class ImportacaoXmlVinculos : public carga::ImportacaoXmlCargaFixture {
public:
  void SetUp() override {
    // The base comes first because it opens the session and sets `hoje`. Client 370 must exist by
    // the UPDATE below, which would otherwise change no row and say nothing.
    ImportacaoXmlCargaFixture::SetUp();
    // Client 370 is supplier 370's entity; 371 a branch of it (same head-office CNPJ); 372 another firm.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (9371, 'Embalagens Pantanal Filial',"
        " '37370370000218'), (9372, 'Mercado Outro', '99888777000166')");
    // Client 370 gets its own CNPJ as head office, the same value branch 371 carries. This shared
    // value is what brings report 903, made out to 371, into the lookup of 370.
    Sql("UPDATE TALVO_FIN.CLIENTE SET CGC_MATRIZ = '37370370000137' WHERE CODIGO_CLIENTE = 370");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CGC, RAZAO_SOCIAL, CGC_MATRIZ) VALUES"
        " (371, 9371, '37370370000218', 'Embalagens Pantanal Filial', '37370370000137'),"
        " (372, 9372, '99888777000166', 'Mercado Outro', NULL)");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (1, 'CT', 'Cartão'),"
        " (2, 'BL', 'Boleto')");
    // Orders 801 and 803 are paid by card and 802 by bank slip. A report has no payment kind of
    // its own; it takes that of its order, so 901 counts as card-paid and 902 does not.
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA) VALUES (801, 1, 1),"
        " (802, 1, 2), (803, 1, 1)");
    // Only order 802 has a sale invoice. Its key 4401 differs from its number 4402, so showing the
    // key where the number belongs would be noticed.
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO)"
        " VALUES (4401, 1, 4402, 802)");
    // 901 has no items; 902 and 903 can be tied; 904 is tied already, 905 goes out again, 906 is of
    // company 2 and 907 of another client.
    Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, DATA, OPERACAO,"
        " CODIGO_CLIENTE, CODIGO_EMPRESA, GERA_RECEPCAO_FISICA, NOTA_ENTRADA) VALUES"
        " (901, 801, :d, 'I', 370, 1, 0, 0), (902, 802, :d, 'P', 370, 1, 1, 0), (903, 803, :d, 'I', 371, 1, 0, NULL),"
        " (904, 801, :d, 'I', 370, 1, 0, 1), (905, 801, :d, 'R', 370, 1, 0, 0), (906, 801, :d, 'I', 370, 2, 0, 0),"
        " (907, 801, :d, 'I', 372, 1, 0, 0)",
        {db::Param{"d", db::Value(hoje - 3), true}});
    // Report 902 has two items on purpose: adding it must still give one row. Report 901 gets none
    // and serves the refusal.
    Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV,"
        " SEQUENCIAL_PRODUTO) VALUES (1, 902, 50), (2, 902, 51), (3, 903, 52), (4, 904, 50)");
  }

  // A model of the NF-e 4.00 screen after the load of supplier 370's document, dated today.
  std::unique_ptr<ImportacaoXml> Nfe() {
    auto m = Novo("nfe400.xml", {}, 370);
    m->CarregaDadosNotaFiscal();
    // Set after the load, so the entry date is `hoje` whatever date the document carries. The due
    // date tests count their days from it.
    m->edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje);
    return m;
  }

  // The lookup's rows (first column) are kept, its search field too, and the row whose first column
  // is `escolha` is picked (0: the dialog is cancelled).
  void Escolhe(double escolha) {
    dialogs->On("TF_PesquisaGlobal5", [this, escolha](ui::Form& f) {
      auto& d = static_cast<TF_PesquisaGlobal5&>(f);
      auto* ds = d.DBGrid1->DataSource()->GetDataSet();
      // Emptied at each opening, so the list holds the last lookup only. If no lookup opens, the
      // previous list stays, which is why tests of refusals count the dialogs instead.
      oferecidas.clear();
      for (ds->First(); !ds->Eof(); ds->Next()) oferecidas += ds->Fields(0).AsString() + ",";
      // The server gives the column titles in upper case.
      campo = d.ComboBox1->currentText().toUpper().toStdString();
      // The cancel comes after the rows and the search field are kept, so they can be checked even
      // when nothing is picked.
      if (escolha == 0) return ui::mrCancel;
      EXPECT_TRUE(ds->Locate(ds->Fields(0).FieldName(), db::Value(escolha))) << escolha;
      return ui::mrOk;
    });
  }

  // Gives one entry per report, such as "902 802 Sim 4402 Parcial" and the date: report, order,
  // physical receipt, sale invoice, kind of return. A report whose order has no sale invoice shows
  // "-" in that place.
  static std::string Boletins(ImportacaoXml& m) {
    std::string s;
    db::MemTable& t = m.RxMemoryBO;
    for (t.First(); !t.Eof(); t.Next())
      s += Texto(t.FieldByName("ID_BOLETIM_OCORRENCIA_DEV")) + " " + Texto(t.FieldByName("SEQUENCIAL_PEDIDO")) + " " +
           Texto(t.FieldByName("DESC_RECEPCAO_FISICA")) + " " + Texto(t.FieldByName("NF")) + " " +
           Texto(t.FieldByName("TIPO_DEVOLUCAO")) + " " + Dia(t.FieldByName("DATA")) + ";";
    return s;
  }

  std::string oferecidas, campo;
};

// --- occurrence reports ---------------------------------------------------------------------------------

TEST_F(ImportacaoXmlVinculos, AnIssuerWithoutClientCannotAddReportsEveryTime) {
  auto m = Nfe();
  // The client is removed only after the load, so the load itself runs with complete data and only
  // AdicionaBoletim meets the missing client.
  Sql("DELETE FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = 370");
  // Values left from an earlier client. The refusal has to reset them to 0 and an empty CNPJ, or a
  // later step could go on with a client that no longer exists.
  m->ClienteBOCodigo = 370;
  m->ClienteBOCnpj = "37370370000137";
  Escolhe(902);
  // The second pass starts with the client already at 0. It shows that a failed search is not
  // remembered as done: the search runs and the message comes again.
  for (int vez = 0; vez < 2; ++vez) {
    Espera("Cliente não encontrado! ");
    EXPECT_THROW(m->AdicionaBoletim(), ui::EAbort);
    EXPECT_EQ(m->ClienteBOCodigo, 0);
    EXPECT_EQ(m->ClienteBOCnpj, "");
  }
  // The client is settled before the lookup opens, so the answer armed for 902 is never used.
  EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal5"), 0);
  EXPECT_TRUE(m->RxMemoryBO.IsEmpty());
  messages->VerifyDone();
}

TEST_F(ImportacaoXmlVinculos, TheLookupOffersTheClientsOpenReportsAndAReportWithoutItemsIsRefused) {
  auto m = Nfe();
  // The client's and its branch's reports of the company, not tied, not going out again.
  Escolhe(901);
  Espera("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. ");
  // The items are checked only after the choice. The lookup has therefore opened and the client
  // stays filled in, but no row is added.
  EXPECT_THROW(m->AdicionaBoletim(), ui::EAbort);
  // 901 is offered although it has no items: lacking them does not keep a report out of the list,
  // it only gets the choice refused. 903 comes in through the common head office, and its NULL in
  // NOTA_ENTRADA counts as untied just as 0 does.
  EXPECT_EQ(oferecidas, "901,902,903,");
  EXPECT_EQ(campo, "NÚMERO");
  EXPECT_EQ(m->ClienteBOCodigo, 370);
  EXPECT_EQ(m->ClienteBOCnpj, "37370370000137");
  EXPECT_TRUE(m->RxMemoryBO.IsEmpty());
  messages->VerifyDone();

  // A report with items: one row from its first item, with its order's sale invoice; twice is allowed.
  const std::string dia = db::FormatDateTime("dd/mm/yyyy", hoje - 3);
  Escolhe(902);
  m->AdicionaBoletim();
  Escolhe(903);
  m->AdicionaBoletim();
  Escolhe(902);
  m->AdicionaBoletim();
  // Traced from the data: 902 has operation 'P', physical receipt 1 and order 802 with invoice
  // 4402, hence "Sim 4402 Parcial". 903 has 'I', 0 and order 803 without an invoice, hence "Não -
  // Integral".
  EXPECT_EQ(Boletins(*m), "902 802 Sim 4402 Parcial " + dia + ";903 803 Não - Integral " + dia + ";902 802 Sim 4402 Parcial " +
                              dia + ";");
  // Cancelling adds nothing.
  Escolhe(0);
  m->AdicionaBoletim();
  EXPECT_EQ(m->RxMemoryBO.RecordCount(), 3);
}

TEST_F(ImportacaoXmlVinculos, RemovingAReportOrACattleOrderAsksFirst) {
  auto m = Nfe();
  Escolhe(902);
  m->AdicionaBoletim();
  // The same row meets both answers: "no" has to leave it in place and "yes" has to delete it.
  Espera("Confirma exclusão do registro selecionado?", ui::mrNo);
  m->ExcluiBoletim();
  EXPECT_EQ(m->RxMemoryBO.RecordCount(), 1);
  Espera("Confirma exclusão do registro selecionado?", ui::mrYes);
  m->ExcluiBoletim();
  EXPECT_TRUE(m->RxMemoryBO.IsEmpty());
  messages->VerifyDone();
}

// --- the card test and the financial rule ----------------------------------------------------------------

TEST_F(ImportacaoXmlVinculos, AReportOfACardPaidOrderLocksTheRuleOnReimbursement) {
  // The three invoices must exist because the rule is written on their own rows. 7001 is to get a
  // card-paid report, 7002 one paid by slip, 7003 none.
  Insere({.seq = 7001});
  Insere({.seq = 7002});
  Insere({.seq = 7003});
  // The card test goes by SEQUENCIAL_NOTA_ENTRADA. NOTA_ENTRADA, the column that marks report 904
  // as tied for the lookup, stays 0 here and does not matter.
  Sql("UPDATE TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = 7001 WHERE ID_BOLETIM_OCORRENCIA_DEV = 901");
  Sql("UPDATE TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = 7002 WHERE ID_BOLETIM_OCORRENCIA_DEV = 902");
  auto m = Nfe();
  EXPECT_TRUE(m->boletimPedidoCartao(7001));
  EXPECT_FALSE(m->boletimPedidoCartao(7002)) << "a report of an order paid by bank slip";
  EXPECT_FALSE(m->boletimPedidoCartao(7003)) << "no report";

  // Reads the rule back from the database, "-" standing for NULL, so that a value written to the
  // invoice can be told from one changed only on the screen's model.
  const auto lida = [&](double nota) {
    const db::Value v = Valor("SELECT REGRA_FINANCEIRA_DEVOLUCAO FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                              {{"n", nota}});
    return v.IsNull() ? std::string("-") : v.AsString();
  };
  // The group hidden: nothing changes.
  m->GRB_RegraFinanceira_Visible = false;
  // Starts disabled, so that a hidden group which still enabled the choice would be caught.
  // Invoice 7001 is used because it is the one that would be written and locked if the group were
  // shown.
  m->cxDB_RegraFinanceira_Enabled = false;
  m->AjustaRegraFinanceiraBoletim(7001);
  EXPECT_EQ(lida(7001), "-");
  EXPECT_FALSE(m->cxDB_RegraFinanceira_Enabled);
  // Shown: enabled, and a card-paid order's report writes 'R' and locks the choice on "Reembolso".
  m->GRB_RegraFinanceira_Visible = true;
  // Any value other than "R" serves here: the slip-paid report must leave "C" alone and the
  // card-paid one must replace it.
  m->cxDB_RegraFinanceira = "C";
  m->AjustaRegraFinanceiraBoletim(7002);
  EXPECT_TRUE(m->cxDB_RegraFinanceira_Enabled);
  EXPECT_EQ(m->cxDB_RegraFinanceira, "C");
  EXPECT_EQ(lida(7002), "-");
  // The call for 7002 has just enabled the choice on this same model, so finding it disabled now
  // shows that the card-paid report really locks it.
  m->AjustaRegraFinanceiraBoletim(7001);
  EXPECT_FALSE(m->cxDB_RegraFinanceira_Enabled);
  EXPECT_EQ(m->cxDB_RegraFinanceira, "R");
  EXPECT_EQ(lida(7001), "R");
}

// --- cattle orders -------------------------------------------------------------------------------------

TEST_F(ImportacaoXmlVinculos, CattleOrdersWithAValueAreOfferedNewestFirstAndAppended) {
  // The entities' names differ from the short names in PECUARISTA ('João Pecuarista' against
  // 'João'), so the expected row tells which of the two is shown.
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (9380, 'João Pecuarista'), (9381, 'Maria Criadora')");
  Sql("INSERT INTO TALVO_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, NOME) VALUES (80, 9380, 'João'), (81, 9381, 'Maria')");
  Sql("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO) VALUES"
      " (60, 9380, 'Fazenda Boa Vista'), (61, 9381, 'Sítio Esperança')");
  // 501 was issued ten days ago and 502 two days ago, both with a value. 503 has value 0 and 504
  // has none, and neither may be offered, which leaves "502,501,".
  Sql("INSERT INTO TALVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, DATA_EMISSAO, VALOR_TOTAL)"
      " VALUES (501, 60, :a, 152300.5), (502, 61, :b, 88000), (503, 60, :b, 0), (504, 61, :a, NULL)",
      {db::Param{"a", db::Value(hoje - 10), true}, db::Param{"b", db::Value(hoje - 2), true}});
  auto m = Nfe();
  Escolhe(501);
  m->AdicionaOrdemAnimais();
  EXPECT_EQ(oferecidas, "502,501,");
  EXPECT_EQ(campo, "PECUARISTA");
  Escolhe(501);
  m->AdicionaOrdemAnimais();  // duplicates are not refused
  // A reference to the model's own table, so the counts below follow later removals and additions
  // without fetching it again.
  db::MemTable& t = m->RxMemoryOcAnimais;
  ASSERT_EQ(t.RecordCount(), 2);
  t.First();
  EXPECT_EQ(Texto(t.FieldByName("ID_ORDEM_COMPRA_GADO")), "501");
  EXPECT_EQ(t.FieldByName("PECUARISTA").AsString(), "João Pecuarista");
  EXPECT_EQ(t.FieldByName("PROPRIEDADE").AsString(), "Fazenda Boa Vista");
  EXPECT_EQ(Dinheiro(t.FieldByName("VALOR_TOTAL")), "152300.50");
  // Both rows carry order 501. One must remain after the removal, so the deletion goes by the
  // current row and not by the order's number.
  Espera("Confirma exclusão do registro selecionado?", ui::mrYes);
  m->ExcluiOrdemAnimais();
  EXPECT_EQ(t.RecordCount(), 1);
  Escolhe(0);
  m->AdicionaOrdemAnimais();
  EXPECT_EQ(t.RecordCount(), 1);
  messages->VerifyDone();
}

// --- the expense contract ------------------------------------------------------------------------------------

class ImportacaoXmlContrato : public ImportacaoXmlVinculos {
public:
  // Adds contracts whose instalments cover the cases: 40 has two free ones (4001, 4002), one
  // settled (4003) and one taken (4004); 41 has a free one; 42 belongs to supplier 10; 43 has
  // nothing open.
  void SetUp() override {
    ImportacaoXmlVinculos::SetUp();
    Sql("INSERT INTO TALVO_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO) VALUES (1, 'Manutenção')");
    // 40 and 41 of supplier 370; 42 of supplier 10 (open); 43 of 370 with everything settled or taken.
    Sql("INSERT INTO TALVO_FIN.CONTRATO (ID_CONTRATO, CODIGO_EMPRESA, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, DESCRICAO)"
        " VALUES (40, 1, 1, 370, 'Manutenção de câmaras'), (41, 1, 1, 370, 'Limpeza'),"
        " (42, 1, 1, 10, 'Vigilância'), (43, 1, 1, 370, 'Encerrado')");
    Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, ID_CONTRATO,"
        " CODIGO_FORNECEDOR, VALOR, DATA_VENCIMENTO, DATA_BAIXA) VALUES"
        " (4001, 1, 'CT40-1', 40, 370, 1500, :v1, NULL), (4002, 1, 'CT40-2', 40, 370, 1500.25, :v2, NULL),"
        " (4003, 1, 'CT40-3', 40, 370, 1500, :v3, :v1), (4004, 1, 'CT40-4', 40, 370, 900, :v3, NULL),"
        " (4101, 1, 'CT41-1', 41, 370, 300, :v1, NULL), (4201, 1, 'CT42-1', 42, 10, 700, :v2, NULL),"
        " (4301, 1, 'CT43-1', 43, 370, 200, :v1, :v1)",
        {db::Param{"v1", db::Value(hoje + 10), true}, db::Param{"v2", db::Value(hoje + 40), true},
         db::Param{"v3", db::Value(hoje + 70), true}});
    // Instalment 4004 is the title of another invoice already.
    Insere({.seq = 7010});
    // The link is kept on the invoice, not on the title. Instalment 4004 is itself unsettled, so
    // only this row can keep it out of the lookup.
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SEQUENCIAL_TITULO_PAGAR = 4004 WHERE SEQUENCIAL_NOTA_ENTRADA = 7010");
  }
  // Sets by hand what a contract category would switch on, so these tests need no category record
  // of their own.
  std::unique_ptr<ImportacaoXml> Contrato() {
    auto m = Nfe();
    m->contrato_despesa = 1;
    m->gbContratoDespesas_Visible = true;
    return m;
  }
  // Joins the five boxes with bars so that one comparison covers them all; when all are empty the
  // result is "||||".
  static std::string Caixas(const ImportacaoXml& m) {
    return m.edtContrato + "|" + m.txtContrato + "|" + m.edtParcela + "|" + m.txtValor + "|" + m.edtDataVencimento;
  }
};

TEST_F(ImportacaoXmlContrato, TheLookupOffersTheSuppliersContractsWithPendingValueAndATypedOneMayBeAnyones) {
  auto m = Contrato();
  // The lookup filters by this supplier, so the list expected below would mean nothing with
  // another one.
  ASSERT_EQ(m->codFornec, 370);
  Escolhe(40);
  m->PesquisaContrato();
  // 42 is left out as another supplier's contract and 43 because its only instalment is settled.
  EXPECT_EQ(oferecidas, "40,41,");
  EXPECT_EQ(m->edtContrato, "40");
  EXPECT_EQ(m->txtContrato, "Manutenção de câmaras");
  EXPECT_EQ(m->FocoVinculos, "edtParcela");
  // Typed by hand: another supplier's contract with pending value is accepted; a closed one has no description.
  m->edtContrato = "42";
  // The exit searches by number without asking whose contract it is; only the lookup keeps to the
  // supplier.
  m->edtContratoExit();
  EXPECT_EQ(m->txtContrato, "Vigilância");
  m->edtContrato = "43";
  m->edtContratoExit();
  // A contract with nothing pending is not found, but it is not refused either: the description is
  // emptied, the typed number stays and no message comes.
  EXPECT_EQ(m->txtContrato, "");
  EXPECT_EQ(m->edtContrato, "43");
}

TEST_F(ImportacaoXmlContrato, ZeroBlankOrTextClearTheFiveBoxesSilently) {
  // Every text that does not give a contract number above zero is treated alike. A new model for
  // each one makes sure the boxes are full again before the exit has to clear them.
  for (const char* texto : {"0", "", "  ", "abc", "-5"}) {
    auto m = Contrato();
    m->edtContrato = texto;
    m->txtContrato = "Manutenção";
    m->edtParcela = "CT40-1";
    m->txtValor = "1.500,00";
    m->edtDataVencimento = "10/01/2027";
    m->NumeroTitulo = "CT40-1";
    m->edtContratoExit();
    EXPECT_EQ(Caixas(*m), "||||") << '"' << texto << '"';
    EXPECT_EQ(m->NumeroTitulo, "CT40-1") << "only the five boxes";
  }
  EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ImportacaoXmlContrato, WithoutSupplierTheContractIsRefusedAndTheBoxesCleared) {
  auto m = Contrato();
  m->codFornec = 0;
  m->edtContrato = "40";
  m->txtValor = "1.500,00";
  Espera("É necessário informar o fornecedor!");
  EXPECT_THROW(m->edtContratoExit(), ui::EAbort);
  EXPECT_EQ(Caixas(*m), "||||");
  // Typed again because the first refusal emptied the box; the button has to clear it by itself
  // and not find it empty already.
  m->edtContrato = "40";
  Espera("É necessário informar o fornecedor!");
  EXPECT_THROW(m->PesquisaContrato(), ui::EAbort);
  EXPECT_EQ(Caixas(*m), "||||");
  // The supplier is checked before the lookup opens; this test arms no answer for it.
  EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal5"), 0);
  messages->VerifyDone();
}

TEST_F(ImportacaoXmlContrato, TheInstalmentLookupOffersOpenInstalmentsAndHandsTheNumberToTheInvoiceList) {
  // Prepares the list form behind `lista`, whose `v_numero_titulo` is to receive the instalment's
  // number further down.
  Lista();
  // The number reaches the list through the product's purchase-invoice forms.
  compras::FormulariosNotaEntrada* anteriores = compras::FormulariosNotaEntradaImportacao();
  compras::InstalaFormulariosNotaEntrada();
  // The registered forms are global and outlive the test. The destructor puts the earlier ones
  // back however the test ends, also after an exception, so that later tests do not run with the
  // forms installed here.
  struct Devolve {
    compras::FormulariosNotaEntrada* f;
    ~Devolve() { compras::FormulariosNotaEntradaImportacao() = f; }
  } devolve{anteriores};
  auto m = Contrato();
  m->edtContrato = "40";
  // Leaving the contract box first fills in its description, which the comparison of the five
  // boxes below expects.
  m->edtContratoExit();
  Escolhe(4002);
  m->PesquisaParcela();
  // Not settled, not another invoice's title, newest due date first.
  EXPECT_EQ(oferecidas, "4002,4001,");
  EXPECT_EQ(m->SeqTituloPagar, 4002);
  EXPECT_EQ(m->NumeroTitulo, "CT40-2");
  // Value 1500.25 is shown as "1.500,25", with the point for thousands and the comma for cents.
  EXPECT_EQ(Caixas(*m), "40|Manutenção de câmaras|CT40-2|1.500,25|" + db::FormatDateTime("dd/mm/yyyy", hoje + 40));
  EXPECT_EQ(lista->v_numero_titulo, "CT40-2");
  // An instalment the contract has not (or settled) leaves everything as it was, without a message.
  for (const char* numero : {"CT40-3", "CT40-4", "CT41-1"}) {
    m->edtParcela = numero;
    m->edtParcelaExit();
    EXPECT_EQ(m->NumeroTitulo, "CT40-2") << numero;
    EXPECT_EQ(m->SeqTituloPagar, 4002) << numero;
  }
  // An emptied instalment clears its number and value.
  m->edtParcela = " ";
  // A single blank counts as empty, so this exit clears, while an unknown number in the loop above
  // changed nothing.
  m->edtParcelaExit();
  EXPECT_EQ(m->NumeroTitulo, "");
  EXPECT_EQ(m->txtValor, "");
  EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ImportacaoXmlContrato, TheInstalmentWithoutContractWarnsAndClearsOnlyWhatItSays) {
  auto m = Contrato();
  // Fills in everything an earlier choice could have left, but no contract, so that what each of
  // the two refusals clears can be seen.
  m->SeqTituloPagar = 4001;
  m->NumeroTitulo = "CT40-1";
  m->edtParcela = "CT40-1";
  m->txtValor = "1.500,00";
  Espera("É necessário informar o contrato antes de pesquisar a parcela!");
  EXPECT_THROW(m->PesquisaParcela(), ui::EAbort);
  // The lookup's refusal resets the title's key and nothing else; the number, the box and the
  // value stay as they were.
  EXPECT_EQ(m->SeqTituloPagar, 0);
  EXPECT_EQ(m->NumeroTitulo, "CT40-1");
  EXPECT_EQ(m->edtParcela, "CT40-1");
  EXPECT_EQ(m->txtValor, "1.500,00");
  EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal5"), 0);
  // The exit with an instalment but no contract clears the number and the value.
  Espera("É necessário informar o contrato!");
  // The box still holds "CT40-1" from above. An empty one would take the path that clears without
  // asking for a contract.
  EXPECT_THROW(m->edtParcelaExit(), ui::EAbort);
  EXPECT_EQ(m->NumeroTitulo, "");
  EXPECT_EQ(m->txtValor, "");
  messages->VerifyDone();
}

TEST_F(ImportacaoXmlContrato, ADueDateBeforeTheEntryDateWarnsAndKeepsTheFocus) {
  auto m = Contrato();
  const auto dia = [&](double d) { return db::FormatDateTime("dd/mm/yyyy", d); };
  m->edtDataVencimento = dia(hoje - 1);
  Espera("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do "
         "contrato!");
  // The entry is dated `hoje` by the fixture and the instalment falls due the day before, one day
  // too early.
  EXPECT_THROW(m->edtDataVencimentoExit(), ui::EAbort);
  EXPECT_EQ(m->FocoVinculos, "edtDataVencimento");
  messages->VerifyDone();
  // Emptied so that the last check of the test can show that neither of the two accepted exits
  // moved the focus.
  m->FocoVinculos.clear();
  m->edtDataVencimento = dia(hoje);
  // Due on the day of entry is still accepted; only an earlier date warns.
  m->edtDataVencimentoExit();
  // Only an expense-contract category checks it.
  m->contrato_despesa = 0;
  m->edtDataVencimento = dia(hoje - 1);
  // The same date that warned above now passes, since the flag is the only thing that changed.
  m->edtDataVencimentoExit();
  EXPECT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(m->FocoVinculos, "");
}

// --- the save's refusals ------------------------------------------------------------------------------------

TEST_F(ImportacaoXmlVinculos, TheSaveRefusesMissingLinksInItsOrder) {
  const std::string hojeTexto = db::FormatDateTime("dd/mm/yyyy", hoje);
  const std::string ontem = db::FormatDateTime("dd/mm/yyyy", hoje - 1);
  // The three whole numbers are the category's demands, the texts are the contract's boxes, and
  // the two booleans put a row in the table concerned. An empty `mensagem` means that the check
  // must let the case pass.
  struct Caso {
    const char* nome;
    int contrato, animais, boletim;
    std::string edtContrato, vencimento;
    bool comAnimal, comBoletim;
    const char* mensagem;  // empty: passes
  } casos[] = {
      {"contract missing", 1, 0, 0, "", hojeTexto, false, false,
       "Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é Obrigatório."},
      {"contract 0", 1, 0, 0, "0", hojeTexto, false, false,
       "Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é Obrigatório."},
      {"contract not a whole number", 1, 0, 0, "4,5", hojeTexto, false, false,
       "Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é Obrigatório."},
      {"instalment due before the entry", 1, 0, 0, "40", ontem, false, false,
       "Operação não realizada! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
       "título do contrato"},
      {"contract with its due date", 1, 0, 0, "40", hojeTexto, false, false, ""},
      {"cattle order missing", 0, 1, 0, "", "", false, false,
       "Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na Categoria Informada é "
       "Obrigatório."},
      {"cattle order listed", 0, 1, 0, "", "", true, false, ""},
      {"report missing", 0, 0, 1, "", "", false, false,
       "Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na Categoria Informada é "
       "Obrigatório."},
      {"report listed", 0, 0, 1, "", "", false, true, ""},
      {"contract first when several are missing", 1, 1, 1, "", "", false, false,
       "Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é Obrigatório."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A bare model with no document loaded is enough, because the check works on the fields and
    // the two memory tables. A new one for each case keeps rows and flags from passing to the
    // next.
    ImportacaoXml m(ImportacaoXml::Geracao::V3, module_.Database1);
    // Has to be filled in: without a category the check asks nothing, as the end of this test
    // shows, and the refusals would not come.
    m.edt_CategoriaEntrada = 1;
    m.edt_Data = hojeTexto;
    m.contrato_despesa = c.contrato;
    m.ordem_compra_animais = c.animais;
    m.solicita_boletim_ocorrencia = c.boletim;
    m.edtContrato = c.edtContrato;
    m.edtDataVencimento = c.vencimento;
    if (c.comAnimal) {
      m.RxMemoryOcAnimais.Append();
      // The number alone makes the row. The order need not exist in the database, since this check
      // only wants one to be listed.
      m.RxMemoryOcAnimais.FieldByName("ID_ORDEM_COMPRA_GADO").SetAsFloat(501);
      m.RxMemoryOcAnimais.Post();
    }
    if (c.comBoletim) {
      m.RxMemoryBO.Append();
      m.RxMemoryBO.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").SetAsFloat(902);
      m.RxMemoryBO.Post();
    }
    // Tests the first character, so an empty text means a case that passes.
    if (*c.mensagem) {
      EsperaCaixa(c.mensagem, kInformacao);
      EXPECT_THROW(m.VerificaVinculosCategoria(), ui::EAbort);
    } else {
      EXPECT_NO_THROW(m.VerificaVinculosCategoria());
    }
    // Verified inside the loop, so that a message that did not come is reported under the name of
    // its own case.
    messages->VerifyDone();
  }
  // Without a category, and on the NF-e 3.10 screen, nothing is asked.
  const size_t mostradas = messages->Shown().size();
  ImportacaoXml sem(ImportacaoXml::Geracao::V3, module_.Database1);
  // The contract is demanded and missing, as in the first case above; only the category is not
  // filled in, and that alone silences the check.
  sem.contrato_despesa = 1;
  EXPECT_NO_THROW(sem.VerificaVinculosCategoria());
  ImportacaoXml v2(ImportacaoXml::Geracao::V2, module_.Database1);
  v2.edt_CategoriaEntrada = 1;
  v2.contrato_despesa = 1;
  EXPECT_NO_THROW(v2.VerificaVinculosCategoria());
  // Compares with the count taken after the loop, as the refused cases have already left their
  // messages in the list.
  EXPECT_EQ(messages->Shown().size(), mostradas);
}

// --- related documents ---------------------------------------------------------------------------------------

class ImportacaoXmlDocumentos : public ImportacaoXmlVinculos {
public:
  void SetUp() override {
    ImportacaoXmlVinculos::SetUp();
    // The two categories differ only in RELACIONAR_DOCUMENTOS, so that column alone explains why
    // 71 writes rows and 72 writes none.
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA,"
        " RELACIONAR_DOCUMENTOS) VALUES (71, 'Frete relacionado', 1, 1), (72, 'Frete sem relação', 1, 0)");
    // The company's NF-e: an outgoing one and an incoming one; the third key is company 2's.
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, TIPO_DOCUMENTO,"
        " SEQUENCIAL_NOTA) VALUES (1, 1, :s, 1, 4401), (2, 1, :e, 0, 6372), (3, 2, :o, 1, 9999)",
        {{"s", db::Value(kSaida)}, {"e", db::Value(kEntrada)}, {"o", db::Value(kOutra)}});
    // Both producer invoices share series, kind and date. 81 has no access key and can be found by
    // its data; 82 has one and must not be taken by number, even when everything typed agrees.
    Sql("INSERT INTO TALVO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA, SERIE, ESPECIE,"
        " DATA_EMISSAO, VALOR_TOTAL, CHAVE_ACESSO) VALUES (81, 1234, '1', 'NFP', :d, 5400.5, NULL),"
        " (82, 1235, '1', 'NFP', :d, 100, '51260311222333000181040010000012351000012350')",
        {db::Param{"d", db::Value(hoje - 5), true}});
    // The invoice the rows are written for; its own record is also where the kind of related
    // documents is stored.
    Insere({.seq = 7020});
  }
  static constexpr const char* kSaida = "50260311222333000181550010000044021000044020";
  static constexpr const char* kEntrada = "50260311222333000181550010000063721000063720";
  static constexpr const char* kOutra = "50260399888777000166550010000099991000099990";

  // Adds a row as the screen's grid would hold it. Date and value are passed as text, so a test
  // can give an impossible date or a value that does not match.
  static void Documento(ImportacaoXml& m, const std::string& chave, const std::string& mod, double nota,
                        const std::string& serie, const std::string& especie, const std::string& emissao,
                        const std::string& valor) {
    db::MemTable& d = m.RxMemoryDocRelacionados;
    d.Append();
    d.FieldByName("chaveacesso").SetAsString(chave);
    d.FieldByName("Mod").SetAsString(mod);
    // 0 leaves the number NULL and does not store a zero.
    if (nota) d.FieldByName("Nota").SetAsFloat(nota);
    d.FieldByName("serie").SetAsString(serie);
    d.FieldByName("especie").SetAsString(especie);
    d.FieldByName("DataEmissao").SetAsString(emissao);
    d.FieldByName("Valor").SetAsString(valor);
    d.Post();
  }

  // "TIPO MODELO CHAVE ENTRADA SAIDA PRODUTOR NUMERO SERIE EMISSAO;" of the invoice's rows by id.
  std::string Linhas(double nota) {
    std::string s;
    auto st = session->Prepare(
        "SELECT TIPO, MODELO, CHAVE_ACESSO, NOTA_ENTRADA_RELACIONADA, NOTA_SAIDA_RELACIONADA, ID_NOTA_FISCAL_PRODUTOR,"
        " NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY ID_NOTA_ENTRADA_DOCUMENTOS");
    st.BindAll({{"n", nota}});
    while (st.Step()) {
      for (int i = 0; i < 9; ++i) {
        // Columns 3 to 6 are numbers and are written without decimals, column 8 is a date and the
        // others are text. NULL becomes "-" in each of them, so the position within the line
        // always tells the column.
        const db::Value v = st.Column(i);
        std::string t = v.IsNull() ? "-" : i == 8 ? db::FormatDateTime("dd/mm/yyyy", v.AsFloat())
                                        : (i >= 3 && i <= 6) ? db::FormatFloat("0", v.AsFloat())
                                                            : v.AsString();
        // A key has 44 digits, so cutting at 38 leaves the last six: kSaida appears as "044020"
        // and kEntrada as "063720".
        if (i == 2 && t != "-") t = t.substr(38);  // the key's tail
        s += (i ? " " : "") + t;
      }
      s += ";";
    }
    return s;
  }
  // Reads the kind kept on the invoice itself: "NS" or "NE" in the tests below, and "-" while none
  // was written.
  std::string TipoDocumentos(double nota) {
    const db::Value v = Valor(
        "SELECT TIPO_DOCUMENTOS_RELACIONADOS FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}});
    return v.IsNull() ? "-" : v.AsString();
  }
  // Leaving the category box comes before the table is emptied, so that only the rows added
  // through Documento take part in the save.
  std::unique_ptr<ImportacaoXml> ComCategoria(double categoria) {
    auto m = Nfe();
    m->edt_CategoriaEntrada = categoria;
    m->edt_CategoriaEntradaExit();
    m->RxMemoryDocRelacionados.EmptyTable();
    return m;
  }
};

TEST_F(ImportacaoXmlDocumentos, EachRelatedDocumentWritesOneRowByWhatWasFound) {
  // The same day as the producer invoices' issue date, so the date agrees in the searches below
  // and the other data decide.
  const std::string emissao = db::FormatDateTime("dd/mm/yyyy", hoje - 5);
  auto m = ComCategoria(71);
  Documento(*m, kSaida, "55", 4402, "1", "NFe", "", "");                    // outgoing NF-e: S
  Documento(*m, kEntrada, "55", 6372, "1", "NFe", "", "");                  // incoming NF-e: E
  Documento(*m, kOutra, "55", 9999, "1", "NFe", "", "");                    // another company's key: I
  Documento(*m, "", "55", 17, "1", "NFe", emissao, "10.00");                // model 55 without key: bare row
  // Number 1234, series 1, the date and 5400.50 all agree with producer invoice 81. One cent more
  // on the next line is enough to miss it, while a value of "0" leaves the amount out of the
  // comparison.
  Documento(*m, "", "04", 1234, "1", "NFP", emissao, "5400.50");            // producer invoice found: R
  Documento(*m, "", "4", 1234, "1", "NFP", emissao, "5400.51");             // another value: I, typed data kept
  Documento(*m, "", "04", 1234, "1", "NFP", emissao, "0");                  // value "0" not compared: R
  Documento(*m, "", "4", 1235, "1", "NFP", emissao, "100");                 // the one with a key is not taken: I
  Documento(*m, "", "01", 55, "2", "NF", "31/02/2026", "0");                // model 1 not found, no valid date
  m->gravaDocumentosRelacionados(7020);
  // A document that was found keeps only its link: 4401 in the sale column, 6372 in the entry
  // column, 81 in the producer column. One searched by its data and not found keeps the typed
  // number, series and date, and 31/02/2026 becomes NULL. An unknown key writes just the "I", and
  // model 55 without a key writes all columns empty, even though 17 was typed.
  EXPECT_EQ(Linhas(7020),
            "S NFE 044020 - 4401 - - - -;"
            "E NFE 063720 6372 - - - - -;"
            "I - - - - - - - -;"
            "- - - - - - - - -;"
            "R NFP - - - 81 - - -;"
            "I NFP - - - - 1234 1 " + emissao + ";"
            "R NFP - - - 81 - - -;"
            "I NFP - - - - 1235 1 " + emissao + ";"
            "I NF - - - - 55 2 -;");
  // The last NF-e found was incoming.
  EXPECT_EQ(TipoDocumentos(7020), "NE");
}

TEST_F(ImportacaoXmlDocumentos, TheLastNfeFoundDecidesTheInvoicesKindAndNoneLeavesIt) {
  Insere({.seq = 7021});
  Insere({.seq = 7022});
  auto m = ComCategoria(71);
  // The incoming one first and the outgoing one last, the reverse of the test above, so the result
  // has to turn from "NE" to "NS".
  Documento(*m, kEntrada, "55", 6372, "1", "NFe", "", "");
  Documento(*m, kSaida, "55", 4402, "1", "NFe", "", "");
  m->gravaDocumentosRelacionados(7021);
  EXPECT_EQ(TipoDocumentos(7021), "NS");
  // The same model saves a second invoice. The table is emptied so that only the unknown key is
  // written, and the "-" expected below also shows that the "NS" of the first save is not carried
  // over.
  m->RxMemoryDocRelacionados.EmptyTable();
  Documento(*m, kOutra, "55", 9999, "1", "NFe", "", "");
  m->gravaDocumentosRelacionados(7022);
  EXPECT_EQ(TipoDocumentos(7022), "-");
  EXPECT_EQ(Linhas(7022), "I - - - - - - - -;");
}

TEST_F(ImportacaoXmlDocumentos, ACategoryWithoutRelatingDocumentsWritesNothing) {
  auto m = ComCategoria(72);
  // Under category 71 this very document gives an "S" row, so the empty result can only come from
  // the category.
  Documento(*m, kSaida, "55", 4402, "1", "NFe", "", "");
  m->gravaDocumentosRelacionados(7020);
  EXPECT_EQ(Linhas(7020), "");
  EXPECT_EQ(TipoDocumentos(7020), "-");
}

TEST_F(ImportacaoXmlDocumentos, TheNfe310ScreenWritesTheRowsButNotTheInvoicesKind) {
  std::ifstream f(std::string(TALVO_SOURCE_DIR) + "/purchases/tests/xml/v2/nfe310.xml", std::ios::binary);
  std::stringstream xml;
  xml << f.rdbuf();
  // Built by hand because the fixture's Nfe() loads the other layout. The V2 screen has its own
  // document and its own load, CarregaDadosNotaFiscalV2.
  ImportacaoXml m(ImportacaoXml::Geracao::V2, module_.Database1);
  m.CodigoEmpresa = 1;
  m.nEspecie = "NFE";
  m.codigo_fornecedor = 10;
  m.CarregaXML(xml.str());
  m.ExecutaWS("NFE");
  m.CarregaDadosNotaFiscalV2();
  m.edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje);
  m.edt_CategoriaEntrada = 71;
  m.edt_CategoriaEntradaExit();
  m.RxMemoryDocRelacionados.EmptyTable();
  Documento(m, kSaida, "55", 4402, "1", "NFe", "", "");
  m.gravaDocumentosRelacionados(7020);
  // The row is the same one the newer screen writes for this key; only the kind on the invoice,
  // checked next, is left alone.
  EXPECT_EQ(Linhas(7020), "S NFE 044020 - 4401 - - - -;");
  EXPECT_EQ(TipoDocumentos(7020), "-");
}

// --- the NF-e 4.00 screen ------------------------------------------------------------------------------------

class ImportacaoXmlVinculosTela : public ImportacaoXmlContrato {
public:
  void TearDown() override {
    // The form goes before the base tears down what it was built on. The pointer is still null if
    // the test ended before Tela() made the form.
    if (tela) ui::Free(tela);
    ImportacaoXmlContrato::TearDown();
  }
  // Fills the form's model, shows the form and returns it. The document has to be read before
  // FormShow, and the entry date is typed after it, so that showing the form cannot replace it.
  TelaImportacaoXml& Tela() {
    tela = ui::Form::Create<compras::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(app.get());
    tela->modelo.CodigoEmpresa = 1;
    tela->modelo.codigo_fornecedor = 370;
    tela->modelo.nEspecie = "NFE";
    tela->modelo.CarregaXML(Arquivo("nfe400.xml"));
    tela->modelo.ExecutaWS("NFE");
    tela->FormShow(tela);
    tela->edt_Data->SetText(db::FormatDateTime("dd/mm/yyyy", hoje));
    return *tela;
  }
  // Call Tela() once per test: a second call would overwrite this pointer and TearDown would free
  // the last form only.
  TelaImportacaoXml* tela = nullptr;
};

TEST_F(ImportacaoXmlVinculosTela, TheGroupsButtonsAndTheContractBoxesDriveTheModel) {
  TelaImportacaoXml& t = Tela();
  EXPECT_EQ(t.btnAdicionaBO->Hint(), "Adiciona registro ");
  EXPECT_EQ(t.btnExcluiBO->Hint(), "Exclui registro ");
  EXPECT_EQ(t.btnAdicionaOcAnimais->Hint(), "Adiciona registro ");
  EXPECT_EQ(t.btnExcluiOcAnimais->Hint(), "Exclui registro ");
  // The number cannot be typed, so on the screen an instalment comes from the lookup, which F3
  // still opens below.
  EXPECT_TRUE(t.edtParcela->ReadOnly());

  Escolhe(902);
  t.btnAdicionaBO->Click();
  EXPECT_EQ(t.modelo.RxMemoryBO.RecordCount(), 1);

  // F3 in the contract box presses its button; the choice shows its description.
  t.modelo.contrato_despesa = 1;
  Escolhe(40);
  // Kept in a variable and set again before each press, so that no press depends on what the
  // handler before it left there.
  int key = Qt::Key_F3;
  t.edtContrato->OnKeyDown(t.edtContrato, key, 0);
  EXPECT_EQ(t.edtContrato->Text(), "40");
  EXPECT_EQ(t.txtContrato->Caption(), "Manutenção de câmaras");
  Escolhe(4001);
  key = Qt::Key_F3;
  t.edtParcela->OnKeyDown(t.edtParcela, key, 0);
  EXPECT_EQ(t.edtParcela->Text(), "CT40-1");
  EXPECT_EQ(t.txtValor->Caption(), "1.500,00");
  EXPECT_EQ(t.edtDataVencimento->Text(), db::FormatDateTime("dd/mm/yyyy", hoje + 10));
  // One opening each for the report, the contract and the instalment; F4 below must not add a
  // fourth.
  EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal5"), 3);
  // Another key does not open the lookup.
  key = Qt::Key_F4;
  t.edtContrato->OnKeyDown(t.edtContrato, key, 0);
  EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal5"), 3);

  // A contract typed as text: the exit clears the boxes silently.
  t.edtContrato->SetText("abc");
  // SetText alone does not leave the box, so the exit is called by hand. The model clears its
  // boxes and the controls have to follow, as the next two lines check.
  t.edtContratoExit(t.edtContrato);
  EXPECT_EQ(t.edtParcela->Text(), "");
  EXPECT_EQ(t.txtContrato->Caption(), "");
  // A due date before the entry: the warning, raised on as a silent stop.
  t.edtDataVencimento->SetText(db::FormatDateTime("dd/mm/yyyy", hoje - 1));
  Espera("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do "
         "contrato!");
  // The date is checked because `contrato_despesa` is still 1 from above; clearing the contract
  // did not change the category's demand.
  EXPECT_THROW(t.edtDataVencimentoExit(t.edtDataVencimento), ui::EAbort);
  messages->VerifyDone();

  // The financial rule as the model leaves it.
  t.modelo.cxDB_RegraFinanceira = "R";
  t.modelo.cxDB_RegraFinanceira_Enabled = false;
  // The model's fields were set directly, so the controls still show the earlier state until this
  // call carries them over. Rule "R" is the first item of the list, index 0.
  t.MostraVinculos();
  EXPECT_EQ(t.cxDB_RegraFinanceira->ItemIndex(), 0);
  EXPECT_FALSE(t.cxDB_RegraFinanceira->Enabled());
}

}  // namespace
}  // namespace nota_entrada_teste
