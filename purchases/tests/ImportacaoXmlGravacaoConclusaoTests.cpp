// What the import does once its invoice is committed, as the purchase-invoice forms see it: the list
// on the new invoice, the closing, the outcome box and the review on the NF-e 4.00 screen (and,
// unattended, no dialog and the refused closing as the caller's error); the file moved, the outcome
// and the header opened on the NF-e 3.10 screen.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FormulariosGravados.h"
#include "ImportacaoXmlBaseFixture.h"
#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/Events.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_ImportacaoXml.h"

namespace nota_entrada_teste {
namespace {

using compras::ImportacaoXml;
using G = ImportacaoXml::Geracao;
using V = std::vector<std::string>;

class ImportacaoXmlGravacaoConclusao : public ImportacaoXmlBase {
public:
  ImportacaoXmlGravacaoConclusao() : ImportacaoXmlBase(&formularios, false) {}
  void TearDown() override {
    compras::NotaImportadaXML = false;
    ImportacaoXmlBase::TearDown();
  }

  // An import of company 3 whose document is number 6420; the panel's calls are recorded too.
  std::unique_ptr<ImportacaoXml> Modelo(G g) {
    auto m = std::make_unique<ImportacaoXml>(g, module_.Database1);
    m->CodigoEmpresa = 3;
    m->NumeroNota = "6420";
    m->nNF = "6420";
    m->MostraAguarde = [this](bool mostra) { formularios.chamadas.push_back(mostra ? "Aguarde" : "Pronto"); };
    return m;
  }

  FormulariosGravados formularios;
};

constexpr const char* kSucesso = "Documento 6420 - Dados Importados com sucesso.";
constexpr const char* kInconsistencias = "Documento 6420 - Importado com inconsistências!";

// Interactive, NF-e 4.00 screen: the list shows only the new invoice, the header closes it under the
// waiting panel, the outcome is told and the invoice opens for review; a refused closing keeps the
// invoice open, warns and still opens the review; without the list there is nothing to close or review.
TEST_F(ImportacaoXmlGravacaoConclusao, TheFourHundredSaveClosesTellsAndOpensTheReview) {
  const V fecha = {"Aguarde", "DefineNotaCabecalho 6420", "MostraNotaNaLista 3 6420", "FechaNota", "Pronto"};
  const struct {
    const char* caso;
    bool lista;
    bool fecha;
    const char* texto;
    const char* titulo;
    bool inconsistente;
    V chamadas;
  } casos[] = {
      {"closed", true, true, kSucesso, "Informação", false, [&] { V v = fecha; v.push_back("RevisaNota"); return v; }()},
      {"closing refused", true, false, kInconsistencias, "Atenção", true,
       [&] { V v = fecha; v.push_back("RevisaNota"); return v; }()},
      {"no list", false, true, kSucesso, "Informação", false, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    formularios.chamadas.clear();
    formularios.lista = c.lista;
    formularios.fecha = c.fecha;
    auto m = Modelo(G::V3);
    m->ImportadaComInconsistencias = !c.inconsistente;  // the last outcome does not linger
    messages->ExpectBox(c.texto, c.titulo);
    m->ConcluiGravacao(6420);
    messages->VerifyDone();
    EXPECT_EQ(formularios.chamadas, c.chamadas);
    EXPECT_EQ(m->ImportadaComInconsistencias, c.inconsistente);
    EXPECT_TRUE(compras::NotaImportadaXML) << "the double's review does not clear it";
    compras::NotaImportadaXML = false;
  }
  // The warning carries the warning icon; success the information one.
  ASSERT_GE(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[1].flags & ui::MB_ICONWARNING, ui::MB_ICONWARNING);
  EXPECT_EQ(messages->Shown()[0].flags & ui::MB_ICONINFORMATION, ui::MB_ICONINFORMATION);
}

// The panel goes away also when the list or the closing raises past the save's commit.
TEST_F(ImportacaoXmlGravacaoConclusao, ThePanelIsHiddenWhenAStepAfterTheCommitFails) {
  formularios.aoFechar = [] { throw std::runtime_error("ORA-03113: fim de arquivo no canal"); };
  auto m = Modelo(G::V3);
  EXPECT_THROW(m->ConcluiGravacao(6420), std::runtime_error);
  EXPECT_EQ(formularios.chamadas.back(), "Pronto");
  EXPECT_TRUE(messages->Shown().empty());
}

// Unattended: no panel, no box, no review; a refused closing is the caller's error and the invoice
// stays saved (nothing here touches it); ContextoImportacaoAutomatica's flag goes back afterwards.
TEST_F(ImportacaoXmlGravacaoConclusao, UnattendedNothingIsShownAndARefusedClosingIsTheCallersError) {
  for (bool fecha : {true, false}) {
    SCOPED_TRACE(fecha ? "closed" : "closing refused");
    formularios.chamadas.clear();
    formularios.fecha = fecha;
    auto m = Modelo(G::V3);
    {
      compras::ContextoImportacaoAutomatica automatica;
      if (fecha) {
        EXPECT_NO_THROW(m->ConcluiGravacao(6420));
      } else {
        try {
          m->ConcluiGravacao(6420);
          ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Multi CTe importado com inconsistências");
        }
      }
    }
    EXPECT_FALSE(compras::ImportacaoAutomaticaMultiCTe());
    EXPECT_EQ(formularios.chamadas, (V{"DefineNotaCabecalho 6420", "MostraNotaNaLista 3 6420", "FechaNota"}));
    EXPECT_EQ(m->ImportadaComInconsistencias, !fecha);
  }
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_EQ(dialogs->Count("TF_Nota_Entrada_Detalhe_Novo"), 0);
}

// NF-e 3.10 screen: the intake's file moved (after the commit, which the save did), the outcome, the
// list's "Altera"; unattended only the file is moved. No closing on this screen.
TEST_F(ImportacaoXmlGravacaoConclusao, TheThreeTenSaveMovesTheFileTellsAndOpensTheHeader) {
  int movido = 0;
  {
    auto m = Modelo(G::V2);
    m->MoveXmlImportado = [&] { ++movido; };
    messages->ExpectBox(kSucesso, "Informação");
    m->ConcluiGravacao(6421);
    messages->VerifyDone();
    EXPECT_EQ(movido, 1);
    EXPECT_EQ(formularios.chamadas, (V{"AlteraNotaLista"}));
  }
  formularios.chamadas.clear();
  {
    auto m = Modelo(G::V2);
    m->MoveXmlImportado = [&] { ++movido; };
    compras::ContextoImportacaoAutomatica automatica;
    m->ConcluiGravacao(6421);
    EXPECT_EQ(movido, 2);
    EXPECT_TRUE(formularios.chamadas.empty());
  }
  // Not from the intake (no file to move), without the list: the outcome only.
  formularios.lista = false;
  auto m = Modelo(G::V2);
  messages->ExpectBox(kSucesso, "Informação");
  m->ConcluiGravacao(6421);
  EXPECT_TRUE(formularios.chamadas.empty());
}

}  // namespace
}  // namespace nota_entrada_teste
