// The outgoing-invoice editor's titles through the title form: a new title
// starts with the fields the editor hands over, the detail dialog shows it
// without "&Novo" and with its origin fixed, and a title is changed by key.
#include <gtest/gtest.h>

#include "finance/TitulosNotaSaidaFinanceiro.h"
#include "finance/tests/TituloReceberFixture.h"

namespace titulo_teste {
namespace {

class TitulosNotaSaida : public TituloFixture {};

TEST_F(TitulosNotaSaida, ANewTitleStartsWithTheInvoicesFieldsInTheDetailWithoutNew) {
  std::unique_ptr<ITitulosNotaSaida> titulos = CriaTitulosNotaSaidaFinanceiro(app.get());
  TTituloNotaSaida t;
  t.codigo_cliente = db::Value(1);
  t.codigo_empresa = db::Value(1);
  t.codigo_representante = db::Value(7);
  t.id_especie_cobranca = db::Value(50);
  t.sequencial_especie_titulo = db::Value(1);
  t.codigo_especie = db::Value("DM");
  t.data_emissao = db::Value(hoje);
  t.valor = db::Value(150.5);
  t.numero_titulo = db::Value("1234-1");
  bool mostrou = false;
  dialogs->On("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
    mostrou = true;
    auto& d = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
    db::Query& q = *d.MainTable;
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "F");
    EXPECT_EQ(q.FieldByName("CODIGO_CLIENTE").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("CODIGO_REPRESENTANTE").AsInteger(), 7);
    EXPECT_EQ(q.FieldByName("ID_ESPECIE_COBRANCA").AsInteger(), 50);
    EXPECT_EQ(q.FieldByName("NUMERO_TITULO").AsString(), "1234-1");
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), 150.5);
    EXPECT_FALSE(d.B_Novo->Visible());
    EXPECT_FALSE(d.Novo1->Enabled);
    EXPECT_FALSE(d.DezeziDBRadioGroup1->Enabled());
    q.Cancel();
    return ui::mrCancel;
  });
  titulos->Adiciona(t);
  EXPECT_TRUE(mostrou);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER"), 0);
}

}  // namespace
}  // namespace titulo_teste
