// The product's purchase-invoice forms as the import's save reaches them after its commit: the list
// on the one new invoice whatever its situation and date (and back to all on its next search), the
// header closing it through its own rules or refusing, the review that ends the header's work on the
// imported invoice, the list's "Altera" and the contract instalment handed to the list.
#include <gtest/gtest.h>

#include "NotaEntradaFixture.h"
#include "purchases/U_ImportacaoXmlFormularios.h"

namespace nota_entrada_teste {
namespace {

class ImportacaoXmlFormularios : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    anteriores_ = compras::FormulariosNotaEntradaImportacao();
    compras::InstalaFormulariosNotaEntrada();
    f = compras::FormulariosNotaEntradaImportacao();
    Sql("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
    // The imported invoice 6420 (open, entered long ago); a closed one of today; one of company 2.
    Insere({.seq = 6420, .numero = 6420, .entrada = hoje - 400, .chave = Chave(6420, 1, hoje - 400)});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET IMPORTADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 6420");
    Insere({.seq = 6421, .numero = 6421, .situacao = "F"});
    Insere({.seq = 6422, .empresa = 2, .numero = 6422});
  }
  void TearDown() override {
    compras::FormulariosNotaEntradaImportacao() = anteriores_;
    compras::NotaImportadaXML = false;
    NotaEntradaFixture::TearDown();
  }
  std::string Situacao(int nota) {
    return Valor("SELECT SITUACAO FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}})
        .AsString();
  }

  compras::FormulariosNotaEntrada* f = nullptr;

private:
  compras::FormulariosNotaEntrada* anteriores_ = nullptr;
};

TEST_F(ImportacaoXmlFormularios, TheListShowsOnlyTheNewInvoiceAndItsNextSearchAllAgain) {
  Lista();
  const int antes = Q().RecordCount();  // the list's own period and situations
  for (int nota : {6420, 6421}) {
    SCOPED_TRACE(nota);
    f->MostraNotaNaLista(1, nota);
    ASSERT_EQ(Q().RecordCount(), 1) << "whatever its situation and date";
    EXPECT_EQ(C("SEQUENCIAL_NOTA_ENTRADA").AsInteger(), nota);
    EXPECT_EQ(D().MainTable, &Q());
  }
  f->MostraNotaNaLista(1, 6422);
  EXPECT_TRUE(Q().IsEmpty()) << "another company's invoice";
  lista->btnLocalizaClick(lista->btnLocaliza);
  EXPECT_EQ(Q().RecordCount(), antes);
}

// Closed through the header's rules on the imported key; a refusal (its box shown) leaves it open.
TEST_F(ImportacaoXmlFormularios, TheHeaderClosesTheImportedInvoiceOrRefuses) {
  Lista();
  f->DefineNotaCabecalho(6420);
  EXPECT_TRUE(ImportacaoAutomatica);
  EXPECT_EQ(D().SequenceNotaEntradaImportacao, 6420);
  f->MostraNotaNaLista(1, 6420);
  EXPECT_TRUE(f->FechaNota());
  EXPECT_EQ(Situacao(6420), "F");

  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'A', IMPORTACAO_VELMORRA_API = 1"
      " WHERE SEQUENCIAL_NOTA_ENTRADA = 6420");
  f->MostraNotaNaLista(1, 6420);
  Espera("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o "
         "cadastro de Manutenção Nota Entrada! ");
  EXPECT_FALSE(f->FechaNota());
  messages->VerifyDone();
  EXPECT_EQ(Situacao(6420), "A");
  EXPECT_EQ(Q().State(), db::DataSetState::Browse);
}

// A closing that ends in warnings has not closed the invoice: the import is told so.
TEST_F(ImportacaoXmlFormularios, AClosingThatEndsInWarningsIsNotASuccess) {
  Lista();
  // A warning a console occurrence holds: the validation keeps it.
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, TIPO,"
      " SITUACAO, TIPO_DIVERGENCIA, DESCRICAO) VALUES (64201, 6420, 'A', 'P', 'PR', 'Preço acima da ordem')");
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM, ID_NOTA_ENTRADA_OCORRENCIA,"
      " ID_NOTA_ENTRADA_DIVERGENCIA, TIPO_DIVERGENCIA) VALUES (64201, 64201, 64201, 'PR')");
  f->DefineNotaCabecalho(6420);
  f->MostraNotaNaLista(1, 6420);
  EXPECT_FALSE(f->FechaNota());
  EXPECT_EQ(Situacao(6420), "V");
}

// The review is the header's record dialog over the list's invoice; when it ends the header is done
// with the imported invoice. "Altera" is the list's own command; the instalment reaches the list.
TEST_F(ImportacaoXmlFormularios, TheReviewAndTheListsAlteraOpenTheHeader) {
  Lista();
  f->MostraNotaNaLista(1, 6420);
  compras::NotaImportadaXML = true;
  int revistas = 0;
  dialogs->On("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form&) {
    ++revistas;
    if (revistas == 1) { EXPECT_TRUE(compras::NotaImportadaXML) << "set while the header handles it"; }
    EXPECT_EQ(D().MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsInteger(), 6420);
    return ui::mrCancel;
  });
  f->RevisaNota();
  EXPECT_EQ(revistas, 1);
  EXPECT_FALSE(compras::NotaImportadaXML);

  ImportacaoAutomatica = true;
  f->AlteraNotaLista();
  EXPECT_EQ(revistas, 2);
  EXPECT_FALSE(ImportacaoAutomatica) << "the list's Altera ends the unattended work";

  f->NumeroTituloContrato("CT40-2");
  EXPECT_EQ(lista->v_numero_titulo, "CT40-2");
}

// Without the forms built nothing is done and nothing is closed.
TEST_F(ImportacaoXmlFormularios, WithoutTheListNothingHappens) {
  EXPECT_FALSE(f->ListaExiste());
  f->MostraNotaNaLista(1, 6420);
  f->DefineNotaCabecalho(6420);
  EXPECT_FALSE(f->FechaNota());
  f->RevisaNota();
  f->AlteraNotaLista();
  f->NumeroTituloContrato("CT40-2");
  EXPECT_EQ(Situacao(6420), "A");
  EXPECT_EQ(dialogs->Count("TF_Nota_Entrada_Detalhe_Novo"), 0);
}

}  // namespace
}  // namespace nota_entrada_teste
