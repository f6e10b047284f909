// A clerk in talvo-host on the demo database relates documents to draft 62805 of Agropecuária Boa
// Vista ("Módulos" → "Notas Entrada" → "&Altera" → "Documentos Relacionados"): invoice 4512 typed by
// its supplier's CNPJ and number, changed and deleted; then, kind "Recebimento de Gado", producer
// invoice 4410 of every issuer with its receipt's freight, deleted; kind "Nota Saída", outgoing
// invoice 7001 typed by its number alone, deleted; then, kind "Nota Fiscal Produtor", the rancher
// 13005's invoice typed in on his farm. Runs on a virtual X display (Xvfb)
// with the real billing plug-in, on the back-end the run chose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Screenshot.h"

namespace {

constexpr const char* kPassword = "Senha-Dos-Documentos-6285";
constexpr const char* kRolePassword = "ROLED0CREL5";

using host_test::Desk;
using host_test::ShotPath;
using host_test::WaitFor;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::Digita;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;

class HostNotaEntradaDocumentosRelacionados : public host_test::nota_entrada::Balcao {
protected:
  HostNotaEntradaDocumentosRelacionados()
      : Balcao("talvo-host-nota-entrada-documentos", kPassword, kRolePassword) {}
  std::string Tipos() {
    auto st = admin_->Prepare("SELECT TIPO FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 6285"
                              " ORDER BY ID_NOTA_ENTRADA_DOCUMENTOS");
    std::string s;
    while (st.Step()) s += (st.Column(0).IsNull() ? std::string("-") : st.Column(0).AsString()) + ";";
    return s;
  }
};

}  // namespace

TEST_F(HostNotaEntradaDocumentosRelacionados, OneDocumentOfEachKindIsAddedChangedAndDeleted) {
  Desk balcao;
  balcao.Answers([](const std::string& texto) {
    if (texto.rfind("Confirma exclusão do registro?", 0) == 0) return "Sim";
    return texto.rfind("Dados alterados", 0) == 0 ? "Não" : "";
  });
  int passo = 0;
  std::string nome, freteRecebimento, propriedade, tiposAposNE, tiposAposRG, tiposAposNS;
  bool parteTravadaNaAlteracao = false;
  balcao.On("F_Nota_entrada_Detalhe_Documento_Referenciados_Novo", NaTela([&](ui::Form& d) {
    WaitFor([&] { return d.isActiveWindow(); });
    ++passo;
    if (passo == 1) {  // a purchase invoice by its supplier's CNPJ and number
      Digita(d, "edt_fornecedor_ne", "04252011000110");
      nome = d.Find<ui::DBEdit>("edt_nome_ne")->Text();
      Digita(d, "edt_numero_nota_ne", "4512");
      EXPECT_TRUE(ui::GrabToPng(&d, ShotPath("host-nota-entrada-documentos-dialogo")));
    } else if (passo == 2) {  // the change: only the apportioned value could be typed
      parteTravadaNaAlteracao = !d.Find<ui::DBEdit>("edt_fornecedor_ne")->Enabled() &&
                                !d.Find<ui::DBEdit>("edt_numero_nota_ne")->Enabled();
    } else if (passo == 3) {  // the producer invoice of a cattle purchase, every issuer
      Digita(d, "edt_fornecedor_rg", "0");
      Digita(d, "edt_nota_rg", "13280");
      freteRecebimento = d.Find<ui::DBEdit>("edt_frete_rg")->Field()->GetDisplayText();
    } else if (passo == 4) {  // an outgoing invoice by its number alone: found by the save
      Digita(d, "edt_numero_nota_ns", "7001");
    } else if (passo == 5) {  // the rancher's invoice typed in
      Digita(d, "edt_pecuarista_np", "13005");
      propriedade = d.Find<ui::DBEdit>("edt_desc_propriedade_np")->Text();
      Digita(d, "edt_numero_np", "4412");
      Digita(d, "edt_serie_np", "1");
    }
    Clica(d, "B_Grava");
  }));
  balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    auto* abas = f.Find<ui::PageControl>("PageControl1");
    ASSERT_NE(abas, nullptr);
    abas->SetActivePage(f.Find<ui::TabSheet>("tsDocumentosRelacionados"));
    host_test::Settle();
    auto* tipo = f.Find<ui::DBLookupComboBox>("dbcomboTipo");
    ASSERT_NE(tipo, nullptr);
    const auto escolhe = [&](const char* chave) {
      for (size_t i = 0; i < tipo->List().size(); ++i)
        if (tipo->List()[i].key == chave) tipo->PickItem(static_cast<int>(i));
      host_test::Settle();
    };
    Clica(f, "b_addDocumentosRelacionados");
    host_test::Settle();
    Clica(f, "B_modificaRef");
    host_test::Settle();
    tiposAposNE = Tipos();
    Clica(f, "b_delDocumentosRelacionados");
    host_test::Settle();
    escolhe("RG");
    Clica(f, "b_addDocumentosRelacionados");
    host_test::Settle();
    tiposAposRG = Tipos();
    Clica(f, "b_delDocumentosRelacionados");
    host_test::Settle();
    escolhe("NS");
    Clica(f, "b_addDocumentosRelacionados");
    host_test::Settle();
    tiposAposNS = Tipos();
    Clica(f, "b_delDocumentosRelacionados");
    host_test::Settle();
    escolhe("NP");
    Clica(f, "b_addDocumentosRelacionados");
    host_test::Settle();
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("host-nota-entrada-documentos")));
    Clica(f, "B_Sair");
  }));
  AbreNotas(balcao, {6285});

  EXPECT_EQ(passo, 5) << Todas(balcao);
  EXPECT_EQ(nome, "Agropecuária Boa Vista Ltda");
  EXPECT_TRUE(parteTravadaNaAlteracao);
  EXPECT_EQ(tiposAposNE, "E;") << Todas(balcao);
  EXPECT_EQ(freteRecebimento, "640,00");
  EXPECT_EQ(tiposAposRG, "R;") << Todas(balcao);
  EXPECT_EQ(tiposAposNS, "S;") << Todas(balcao);
  EXPECT_EQ(propriedade, "Fazenda Santa Luzia");
  EXPECT_EQ(Tipos(), "P;") << Todas(balcao);
  EXPECT_EQ(admin_
                ->QueryValue("SELECT NP_NUMERO_NOTA_FISCAL_PRODUTOR FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS"
                             " WHERE SEQUENCIAL_NOTA_ENTRADA = 6285")
                .AsInteger(),
            4412);
  EXPECT_EQ(admin_->QueryValue("SELECT TIPO_DOCUMENTOS_RELACIONADOS FROM TALVO_MAT.NOTA_ENTRADA WHERE"
                               " SEQUENCIAL_NOTA_ENTRADA = 6285").AsString(),
            "NP");
}
