// What the demo's NF-e 6320 of supplier 13320 can be tied to (DemoImportacaoXmlVinculos): in
// category 13365 its items map through the learned pairs and the occurrence report of the card-paid
// sale is offered and, once tied to an invoice, found paid by card; in category 13366 the expense
// contract and its open instalments are offered, the overdue one warning at the due date; the
// cattle order is offered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/Schema.h"
#include "database/demo/DemoTemplate.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/tests/DemoCompras.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSenha = "Senha-Vinculos-3e9";
constexpr const char* kSenhaPapel = "ROLE3VINCULOS";
// The path starts at TALVO_SOURCE_DIR, so the demo's own document is read and not a copy kept
// beside the test.
const fs::path kNFe = fs::path(TALVO_SOURCE_DIR) / "database/demo/dadosxml/nfe/50261213320456000180550010000063201133200010.xml";

// Binary mode hands the XML over byte for byte. A file that cannot be opened gives an empty string
// and no error here, so a wrong path only shows later, in the load.
std::string Le(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class VinculosDemo : public compras_teste::DemoCompras {
protected:
  VinculosDemo() : DemoCompras("talvo-vinculos-demo", kSenha, kSenhaPapel) {}
  void SetUp() override {
    DemoCompras::SetUp();
    // A skip raised in the base SetUp only leaves that function, so this one has to stop by itself
    // before it uses the session.
    if (IsSkipped()) return;
    // The day comes from the database server, without its time, as a whole day number. Whole days
    // can then be added or taken away: `hoje_ - 5` is the date five days earlier.
    hoje_ = std::floor(session_->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat());
  }

  // The NF-e as the screen loads it (the supplier's advances declined), dated today, in the category.
  std::unique_ptr<compras::ImportacaoXml> Carrega(int categoria) {
    auto m = std::make_unique<compras::ImportacaoXml>(compras::ImportacaoXml::Geracao::V3, modulo_.Database1);
    m->CodigoEmpresa = 1;
    m->UfEmpresa = "MS";
    m->nEspecie = "NFE";
    m->CarregaXML(Le(kNFe));
    m->ExecutaWS("NFE");
    // The expectation has to stand before the load, since the load asks the question. Answering
    // mrNo leaves the advances out of the invoice.
    messages->ExpectDlg("Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar os títulos "
                        "para adicionar na Nota Entrada?",
                        ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrNo);
    m->CarregaDadosNotaFiscal();
    m->edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje_);
    m->edt_CategoriaEntrada = categoria;
    // Assigning the field does not count as leaving the box, so the exit is called by hand. The
    // tests read what the category asks for, such as `contrato_despesa`, after it.
    m->edt_CategoriaEntradaExit();
    return m;
  }

  // Arms the answer for lookups opened later. `escolha` is captured by value because the handler
  // runs after this method has returned.
  void Escolhe(double escolha) {
    dialogs->On("TF_PesquisaGlobal5", [this, escolha](ui::Form& f) {
      auto* ds = static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
      oferecidas_.clear();
      // Each row adds its first column and a comma, in the order offered, so a single row 13365
      // gives "13365,".
      for (ds->First(); !ds->Eof(); ds->Next()) oferecidas_ += ds->Fields(0).AsString() + ",";
      // Locate leaves the grid's dataset on the wanted row, and mrOk then confirms that row. A row
      // that is not offered fails the test here but does not stop it.
      EXPECT_TRUE(ds->Locate(ds->Fields(0).FieldName(), db::Value(escolha))) << escolha;
      return ui::mrOk;
    });
  }

  // Gives one entry per item, such as "CX-30>13341 1101;": supplier's product, own product, own
  // CFOP. The walk moves the table's cursor and leaves it at the end.
  static std::string Mapeados(compras::ImportacaoXml& m) {
    std::string s;
    db::MemTable& t = m.RxMemoryData;
    for (t.First(); !t.Eof(); t.Next())
      s += t.FieldByName("ProdutoDe").AsString() + ">" + t.FieldByName("ProdutoPara").AsString() + " " +
           t.FieldByName("CfopPara").AsString() + ";";
    return s;
  }

  double hoje_ = 0;
  std::string oferecidas_;
};

TEST_F(VinculosDemo, TheReportOfTheCardPaidSaleIsOfferedAndFoundPaidByCard) {
  auto m = Carrega(13365);
  EXPECT_EQ(Mapeados(*m), "CX-30>13341 1101;FT-48>13342 1102;");
  EXPECT_TRUE(m->gbBoletimOcorrencia_Visible);
  // 13365 is the category above, the report picked here and the client expected below; the equal
  // numbers belong to three different records.
  Escolhe(13365);
  m->AdicionaBoletim();
  EXPECT_EQ(oferecidas_, "13365,");
  EXPECT_EQ(m->ClienteBOCodigo, 13365);
  db::MemTable& b = m->RxMemoryBO;
  ASSERT_EQ(b.RecordCount(), 1);
  EXPECT_EQ(b.FieldByName("NF").AsInteger(), 6365);
  EXPECT_EQ(b.FieldByName("TIPO_DEVOLUCAO").AsString(), "Integral");
  EXPECT_EQ(b.FieldByName("DESC_RECEPCAO_FISICA").AsString(), "Sim");
  // Once the save has tied it to the new invoice, the card test locks the rule on "Reembolso".
  session_->Execute("UPDATE TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = 13369"
                    " WHERE ID_BOLETIM_OCORRENCIA_DEV = 13365");
  // The argument is the number of the entry invoice, 13369, not that of the report; the report is
  // reached through the tie just written.
  EXPECT_TRUE(m->boletimPedidoCartao(13369));
  messages->VerifyDone();
}

TEST_F(VinculosDemo, TheExpenseContractOffersItsOpenInstalmentsAndTheOverdueOneWarns) {
  auto m = Carrega(13366);
  EXPECT_EQ(Mapeados(*m), "CX-30>13341 1101;FT-48>13342 1102;");
  // Nothing in this test sets the flag; it is what loading with category 13366 left in the model.
  EXPECT_EQ(m->contrato_despesa, 1);
  Escolhe(13365);
  m->PesquisaContrato();
  EXPECT_EQ(oferecidas_, "13365,");
  EXPECT_EQ(m->txtContrato, "Manutenção de esteiras de embalagem");
  // The same number as the contract's, but now it picks an instalment, the one numbered CT13365-1.
  Escolhe(13365);
  m->PesquisaParcela();
  EXPECT_EQ(oferecidas_, "13366,13365,") << "the settled instalment is not offered";
  EXPECT_EQ(m->edtParcela, "CT13365-1");
  EXPECT_EQ(m->txtValor, "1.250,00");
  // The instalment fell due five days ago while Carrega dated the entry today, so the entry is
  // later than the due date and the exit below has to warn.
  EXPECT_EQ(m->edtDataVencimento, db::FormatDateTime("dd/mm/yyyy", hoje_ - 5));
  messages->ExpectDlg("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
                      "título do contrato!",
                      ui::mtWarning, ui::mbOK);
  EXPECT_THROW(m->edtDataVencimentoExit(), ui::EAbort);
  messages->VerifyDone();
}

TEST_F(VinculosDemo, TheCattleOrderIsOffered) {
  auto m = Carrega(13340);
  Escolhe(13365);
  m->AdicionaOrdemAnimais();
  // Only asks that the order is among the rows, since others may be offered too; the list is
  // printed if it is not.
  EXPECT_NE(oferecidas_.find("13365,"), std::string::npos) << oferecidas_;
  // ASSERT and not EXPECT, because the lines below read the current row and mean nothing without
  // one.
  ASSERT_EQ(m->RxMemoryOcAnimais.RecordCount(), 1);
  EXPECT_EQ(m->RxMemoryOcAnimais.FieldByName("PROPRIEDADE").AsString(), "Fazenda Três Lagoas");
  EXPECT_EQ(m->RxMemoryOcAnimais.FieldByName("PECUARISTA").AsString(), "Agropecuária Três Lagoas");
  EXPECT_EQ(m->RxMemoryOcAnimais.FieldByName("VALOR_TOTAL").AsFloat(), 98400);
}

}  // namespace
