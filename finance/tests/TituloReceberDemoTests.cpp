// The demo company's titles to receive: the list finds those of every
// origin and state, and the detail opens on each of them without a message.
#include <unistd.h>

#include <filesystem>
#include <map>

#include "finance/U_Titulo_Receber_Novo.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/ui/testing/ScreenTest.h"

namespace fs = std::filesystem;

namespace {

class TituloDemo : public DemoSessionTest {};

}  // namespace

TEST_F(TituloDemo, TheListFindsTitlesOfEveryOriginAndStateAndTheDetailOpensOnEach) {
  {
    TF_Titulo_Receber_Novo* lista = CriaTitulosReceber(app.get());
    for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
    lista->B_Pesquisa->Click();
    db::Query& q = lista->Q_Titulo_Receber;
    std::map<std::string, int> origens;
    int liquidados = 0, vencidos = 0, dolar = 0, correspondente = 0, pendentes = 0, aguardando = 0;
    const double hoje = std::floor(session_->SysDate());
    std::vector<int64_t> chaves;
    for (q.First(); !q.Eof(); q.Next()) {
      chaves.push_back(q.FieldByName("CHAVE").AsInteger());
      ++origens[q.FieldByName("ORIGEM").AsString()];
      if (!q.FieldByName("DATA_BAIXA").IsNull()) ++liquidados;
      else if (q.FieldByName("DATA_VENCIMENTO").AsFloat() < hoje) ++vencidos;
      if (q.FieldByName("CODIGO_INDICE").AsInteger() == 2) {
        ++dolar;
        EXPECT_NEAR(q.FieldByName("VALOR_CONVERTIDO").AsFloat(), q.FieldByName("VALOR").AsFloat() * 5.2, 0.001);
      }
      if (!q.FieldByName("BANCO_CORRESPONDENTE").IsNull()) ++correspondente;
      if (q.FieldByName("SITUACAO_APROVA").AsString() == "P") ++pendentes;
      if (q.FieldByName("SITUACAO_APROVA").AsString() == "N") ++aguardando;
    }
    EXPECT_GE(origens["F"], 8);
    EXPECT_GE(origens["D"], 3);
    EXPECT_GE(origens["P"], 1);
    EXPECT_GE(liquidados, 1);
    EXPECT_GE(vencidos, 1);
    EXPECT_EQ(dolar, 2);
    EXPECT_EQ(correspondente, 1);
    EXPECT_EQ(pendentes, 1);
    EXPECT_EQ(aguardando, 1);
    for (int64_t k : chaves) {
      AbreTituloReceber(*lista, static_cast<double>(k));
      ASSERT_EQ(q.RecordCount(), 1);
      q.Edit();
      lista->Detalhe->MainTable = &q;
      lista->Detalhe->DoShowing();
      q.Cancel();
    }
    ui::Free(lista);
  }
}
