// The purchase-invoice list's prints: the materials receipt, the single-invoice
// report and its dialog, and the print parameters of the invoice.
#include <gtest/gtest.h>

#include <optional>

#include "NotaEntradaFixture.h"
#include "edoc/U_NFe.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Login_Confirmacao.h"
#include "platform/db/DbError.h"
#include "platform/db/Routines.h"
#include "platform/report/JanelaPreview.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_Entrada_Impressao.h"
#include "purchases/U_Rel_Nota_Entrada_Unica.h"
#include "purchases/U_Relatorio_Nota_Entrada_Unica.h"
#include "purchases/U_Relatorio_Recibo_Nota.h"

namespace nota_entrada_teste {
namespace {

// The mere presence of TALVO_UPDATE_SCREENS counts, even with an empty value: the picture then
// lands in the source tree's docs/screens folder. Without it the path comes from
// ui::ReviewShotPath and the source tree stays as it is.
std::string Tela(const char* nome) {
  return qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS") ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                                           : ui::ReviewShotPath(nome);
}

// Runs the prints without a printer or a preview window. The two report hooks are replaced in
// SetUp, so that a finished print lands in `impressos` and an opened preview only raises
// `previews`; the tests click the list's buttons and then read those two.
class NotaEntradaImpressao : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    // The codes and the names sort differently: ARAME LISO is 8 and PARAFUSO SEXTAVADO is 7. That
    // lets a test tell name order from code order.
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME) VALUES (7, 'PARAFUSO SEXTAVADO'), (8, 'ARAME LISO'),"
        " (9, 'SAL MINERAL')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (4, 'Central', 'A', 1, 1)");
    // Key 1 and printed number 4711 differ on purpose for the checks below: the helpers and
    // queries take the key, the prints and dialogs show the number.
    Insere({.seq = 1, .numero = 4711});
    // DefineImpressao hands back the hook it replaces, which TearDown needs. The new one captures
    // `this`, so it must not stay installed once the fixture is gone.
    anteriorImpressao_ = report::DefineImpressao([this](const report::Documento& d, const std::string& impressora,
                                                        int copias) {
      // The document is stored by value, so a test can still read it after the report that
      // produced it has been destroyed.
      impressos.push_back({d, impressora, copias});
    });
    anteriorPreview_ = report::DefineExibicaoPreview([this](report::JanelaPreview& j) {
      ++previews;
      // A picture is taken only when a test has set `fotoPreview` beforehand. Pending events are
      // processed after the resize, so that the window is laid out at its new size before it is
      // grabbed.
      if (!fotoPreview.empty()) {
        j.resize(900, 700);
        ui::Application::ProcessMessages();
        EXPECT_TRUE(ui::GrabToPng(&j, Tela(fotoPreview.c_str())));
      }
    });
  }
  void TearDown() override {
    // The hooks that point into this object go back before the base fixture is torn down.
    report::DefineImpressao(anteriorImpressao_);
    report::DefineExibicaoPreview(anteriorPreview_);
    ui::DefineExecucaoDialogo({});
    NotaEntradaFixture::TearDown();
  }

  // `seq` is the item's own key, shared by the items of all invoices, so a test numbers them on
  // across invoices. An `almox` of nullopt is written as NULL. VALOR_UNITARIO is not written here;
  // a test that needs it updates the row afterwards.
  void Item(int seq, int nota, int material, double quantidade, double conferida, std::optional<int> almox = 4,
            double total = 0) {
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " UNIDADE_ENTRADA, QUANTIDADE_UND, QUANTIDADE_CONFERIDA, VALOR_TOTAL, CODIGO_ALMOXARIFADO)"
        " VALUES (:s, :n, :m, 'UN', :q, :c, :t, :a)",
        {{"s", seq}, {"n", nota}, {"m", material}, {"q", quantidade}, {"c", conferida}, {"t", total},
         {"a", almox ? db::Value(*almox) : db::Value()}});
  }
  // A purchase order delivered by invoice 1, its approval level and kind, and the buyers of its items.
  void Ordem(int id, int numero, int ano, std::optional<int> alcada, const char* tipo,
             std::vector<const char*> compradores = {}) {
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_ORDEM_COMPRA,"
        " ANO_ORDEM_COMPRA, SEQUENCIAL_ALCADA, TIPO_ALCADA) VALUES (:i, 1, 10, :n, :a, :s, :t)",
        {{"i", id}, {"n", numero}, {"a", ano}, {"s", alcada ? db::Value(*alcada) : db::Value()},
         {"t", tipo ? db::Value(tipo) : db::Value()}});
    // The delivery row reuses the order's id as its own key and is tied to invoice 1, whichever
    // invoice a test looks at.
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA,"
        " SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE) VALUES (:i, :i, 1, 1)",
        {{"i", id}});
    // Item keys are derived from the order's id: order 1 gets 11, 12 and so on, order 2 gets 21.
    // Up to ten buyers fit before the keys of two consecutive orders would collide.
    int item = id * 10;
    // The items refer to their order by number and year, not by ID_ORDEM_COMPRA, so each order of
    // a test needs its own pair.
    for (const char* u : compradores)
      Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, CODIGO_MATERIAL,"
          " USUARIO) VALUES (:i, :n, :a, 7, :u)",
          {{"i", ++item}, {"n", numero}, {"a", ano}, {"u", u}});
  }
  // The table name is joined into the statement because a bind variable can only stand for a
  // value. `tabela` is USUARIO_ALCADA for normal levels or USUARIO_ALCADA_ESPECIAL for special
  // ones.
  void Alcada(const char* tabela, int alcada, std::vector<const char*> usuarios) {
    for (const char* u : usuarios)
      Sql(std::string("INSERT INTO TALVO_MAT.") + tabela + " (SEQUENCIAL_ALCADA, USUARIO) VALUES (:s, :u)",
          {{"s", alcada}, {"u", u}});
  }

  // Rows written with Sql belong before this call when the list has to show them. The check is an
  // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  TF_Nota_Entrada_Novo* ListaNa(int seq) {
    Lista();
    EXPECT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(seq)));
    return lista;
  }

  // The system dialogs answered: the print dialog with its copies, none cancelled unless asked.
  void Impressora(int copias, bool confirma = true) {
    // The values are captured by copy since the handler runs long after this function has
    // returned. Any other common dialog gets the same yes or no, without further settings.
    ui::DefineExecucaoDialogo([copias, confirma](ui::CommonDialog& d) {
      if (auto* p = dynamic_cast<ui::PrintDialog*>(&d)) {
        p->Copies = copias;
        p->PrinterName = "Almoxarifado";
      }
      return confirma;
    });
  }

  struct Impresso {
    report::Documento doc;
    std::string impressora;
    int copias;
  };
  std::vector<Impresso> impressos;
  int previews = 0;
  std::string fotoPreview;

private:
  report::ImprimeFn anteriorImpressao_;
  report::ExibePreviewFn anteriorPreview_;
};

// --- the materials receipt ---------------------------------------------------------------------------

TEST_F(NotaEntradaImpressao, TheReceiptsListsEndInSemicolonsWithDistinctAuthorisersOfTheOrdersLevelKind) {
  // Invoiced and checked quantities differ, so the two columns can be told apart: 1234.5 must
  // print as 1.234,50 and 1200 as 1.200,00.
  Item(1, 1, 7, 1234.5, 1200);
  Item(2, 1, 8, 3, 3);
  // Order 11/2026 went through special level 1, 10/2026 through normal level 2, 12/2025 has a level of
  // no known kind: its users authorise nothing. ANA authorises two orders and is listed once.
  Ordem(1, 11, 2026, 1, "E", {"JOAO", "MARIA "});
  Ordem(2, 10, 2026, 2, "N", {"JOAO"});
  Ordem(3, 12, 2025, 3, "X", {"PEDRO"});
  Alcada("USUARIO_ALCADA_ESPECIAL", 1, {"BRUNO", "ANA"});
  // Level 1 exists in both tables. Order 11/2026 is of kind E, so only the special table counts
  // for it and this user must not show up.
  Alcada("USUARIO_ALCADA", 1, {"NAO_E_ESTE"});
  Alcada("USUARIO_ALCADA", 2, {"ANA", "CARLA"});
  // The mirror case: order 10/2026 is of kind N, so the special table's users of level 2 must stay
  // out.
  Alcada("USUARIO_ALCADA_ESPECIAL", 2, {"NEM_ESTE"});
  // OUTRO stands in both tables for level 3, so falling back to either one for the unknown kind X
  // would be noticed.
  Alcada("USUARIO_ALCADA", 3, {"OUTRO"});
  Alcada("USUARIO_ALCADA_ESPECIAL", 3, {"OUTRO"});

  TF_Relatorio_Recibo_Nota r(nullptr);
  r.AbreNota(1);
  r.QRL_Receptor.Caption = "CLERK";
  const report::Documento& doc = r.Prepara();
  // Orders go by year and then number: 12/2025 comes first although its number is the highest.
  // Plain text order would have put 10/2026 first, and insertion order 11/2026.
  EXPECT_EQ(r.QRL_OrdemCompra.Caption, "12/2025; 10/2026; 11/2026; ");
  EXPECT_EQ(r.QRL_Autorizante.Caption, "ANA; BRUNO; CARLA; ");
  // JOAO bought in two orders and appears once, and the trailing blank of "MARIA " is cut. PEDRO
  // is listed although his order has kind X: the kind limits the authorisers, not the buyers.
  EXPECT_EQ(r.QRL_Executor.Caption, "JOAO; MARIA; PEDRO; ");
  // An ASSERT, because everything below reads page 0.
  ASSERT_EQ(doc.QtePaginas(), 1);
  for (const char* t : {"Recibo Materiais", "Nota:", "4711", "Fornecedor:", "10-Agropecuária Boa Vista", "Dt. Entrada:",
                        "O.C.:", "Autorizante Compra:", "Executor Compra:", "Receptor Compra:", "CLERK", "Itens",
                        "Código", "Material", "Und.", "Qtd. Nota", "Qtd. Conferida", "1.234,50", "1.200,00",
                        "ARAME LISO", "PARAFUSO SEXTAVADO"})
    EXPECT_TRUE(doc.PaginaContem(0, t)) << t << "\n" << testing::PrintToString(doc.Textos(0));
  // The items in material name order.
  const std::vector<std::string> textos = doc.Textos(0);
  // Position of an exact match in the page's texts. A text that is not found yields textos.size(),
  // which is why the loop above first checks that both names are on the page.
  const auto pos = [&](const std::string& t) { return std::find(textos.begin(), textos.end(), t) - textos.begin(); };
  EXPECT_LT(pos("ARAME LISO"), pos("PARAFUSO SEXTAVADO"));
}

// With no delivered order the captions must be wholly empty, without a lone separator.
TEST_F(NotaEntradaImpressao, AnInvoiceThatDeliveredNoOrderHasEmptyLists) {
  Item(1, 1, 7, 1, 1);
  TF_Relatorio_Recibo_Nota r(nullptr);
  r.AbreNota(1);
  r.Prepara();
  EXPECT_EQ(r.QRL_OrdemCompra.Caption, "");
  EXPECT_EQ(r.QRL_Autorizante.Caption, "");
  EXPECT_EQ(r.QRL_Executor.Caption, "");
}

// The button first asks for the user's password, then opens the print dialog. Each case stops the
// chain at a different point, and stopping at either must leave nothing printed.
TEST_F(NotaEntradaImpressao, TheReceiptButtonPrintsForTheConfirmedUserWithTheDialogsCopiesOrNothing) {
  Item(1, 1, 7, 2, 2);
  struct Caso {
    const char* nome;
    bool conectou;
    bool confirma;  // the print dialog
    size_t impressos;
  } casos[] = {
      {"senha confirmada", true, true, 1},
      {"senha recusada", false, true, 0},
      {"impressão cancelada", true, false, 0},
  };
  ListaNa(1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    impressos.clear();
    Impressora(3, c.confirma);
    // Set anew for each case and turned on only inside the handler, so the later check also proves
    // that the confirmation dialog came up.
    bool usuarioFixo = false;
    dialogs->On("TF_Login_Confirmacao", [&](ui::Form& f) {
      auto& l = static_cast<TF_Login_Confirmacao&>(f);
      // The clerk may confirm only as the logged-in user: the name is filled in and cannot be
      // edited.
      usuarioFixo = !l.Usuario->Enabled() && l.Usuario->Text() == "CLERK";
      // The handler replaces the password check, so it has to leave the form's fields and the
      // modal result in agreement, as either acceptance or refusal.
      l.conectou = c.conectou;
      l.current_user = c.conectou ? "CLERK" : "";
      return c.conectou ? ui::mrOk : ui::mrCancel;
    });
    lista->b_recibo->Click();
    EXPECT_TRUE(usuarioFixo);
    ASSERT_EQ(impressos.size(), c.impressos);
    // Nothing was recorded in this case, so there is no first element to look at.
    if (c.impressos == 0) continue;
    EXPECT_EQ(impressos[0].copias, 3);
    EXPECT_EQ(impressos[0].impressora, "Almoxarifado");
    EXPECT_TRUE(impressos[0].doc.PaginaContem(0, "CLERK"));
    // The receipt goes straight to the printer.
    EXPECT_EQ(previews, 0);
  }
}

// --- the single-invoice report -------------------------------------------------------------------------

TEST_F(NotaEntradaImpressao, TheSingleInvoiceReportListsTheItemsWithWarehouseAndTheirAverageCost) {
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 1500.5, VALOR_TOTAL = 1620.75 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  Item(1, 1, 7, 12, 12, 4, 1500.5);
  Item(2, 1, 9, 5, 5, std::nullopt, 120);  // no warehouse: not a material of the list
  // The average cost of material 7 comes from the company's closed invoices.
  Insere({.seq = 2, .numero = 4700, .situacao = "F"});
  // Invoice 2 is closed and carries 10 units for 25, thus 2.50 each; that is the figure expected
  // under C.Médio for material 7.
  Item(3, 2, 7, 10, 10, 4, 25);
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = 2.5 WHERE SEQUENCIAL_ITEM_ENTRADA = 3");
  // The report takes its header from the list's dataset, so the current row has to be invoice 1
  // before the report is built.
  ListaNa(1);
  TF_Relatorio_Nota_Entrada_Unica r(nullptr, Q());
  r.SetEmpresaDestino(2);
  const report::Documento& doc = r.Prepara();
  ASSERT_EQ(doc.QtePaginas(), 1);
  // Codes are padded with zeros: material 7 prints as 00007 and warehouse 4 as 004.
  for (const char* t : {"Nota de Entrada", "Número:", "4711", "Empresa Origem:", "Empresa Destino:", "2", "Entrada:",
                        "Emissão:", "Total dos Itens:", "1.500,50", "Total da Nota:", "1.620,75", "M A T E R I A I S",
                        "Item", "Almox.", "Qtde.", "Unid.", "Total", "C.Médio (R$)", "00007", "PARAFUSO SEXTAVADO",
                        "004", "12,00", "2,50"})
    EXPECT_TRUE(doc.PaginaContem(0, t)) << t << "\n" << testing::PrintToString(doc.Textos(0));
  EXPECT_FALSE(doc.PaginaContem(0, "SAL MINERAL"));

  // Every item without a warehouse: no materials list at all.
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET CODIGO_ALMOXARIFADO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  // Preparing again reads the items anew, so the update just made takes effect on the same report
  // object. The header still prints, as the check for 4711 shows.
  const report::Documento& semLista = r.Prepara();
  EXPECT_FALSE(semLista.PaginaContem(0, "M A T E R I A I S"));
  EXPECT_FALSE(semLista.PaginaContem(0, "PARAFUSO SEXTAVADO"));
  EXPECT_TRUE(semLista.PaginaContem(0, "4711"));
}

// The destination is checked behind both buttons: the empty one is tried with preview, the unknown
// one with print. In either case one message appears and nothing is shown or printed.
TEST_F(NotaEntradaImpressao, TheSingleInvoiceDialogRefusesAMissingOrUnknownDestinationAndPrintsForAKnownOne) {
  Item(1, 1, 7, 12, 12);
  ListaNa(1);
  struct Caso {
    // Typed as it stands into the field; " 99 " must come back in the message as 99, with the
    // blanks removed.
    const char* destino;
    bool imprime;
    const char* mensagem;
    // Matters only where `mensagem` is set; mtCustom is a filler in the other cases.
    ui::MsgDlgType tipo;
    bool previa, impresso;
  } casos[] = {
      {"", false, "A empresa destino deve ser informada!", ui::mtError, false, false},
      {" 99 ", true, "A empresa 99 não existe.", ui::mtWarning, false, false},
      {"2", false, nullptr, ui::mtCustom, true, false},
      {"2", true, nullptr, ui::mtCustom, false, true},
  };
  Impressora(1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.destino) + (c.imprime ? " imprime" : " visualiza"));
    previews = 0;
    impressos.clear();
    if (c.mensagem) messages->ExpectDlg(c.mensagem, c.tipo, ui::mbOK);
    std::string origem, nota;
    dialogs->On("TF_Rel_Nota_Entrada_Unica", [&](ui::Form& f) {
      auto& d = static_cast<TF_Rel_Nota_Entrada_Unica&>(f);
      // Read inside the handler, while the dialog exists, and compared after the click has
      // returned.
      nota = d.NotaEntradaID->Text();
      origem = d.EmpresaOrigemID->Text() + " " + d.EmpresaOrigemRazaoSocial->Text();
      d.EmpresaDestinoID->SetText(c.destino);
      (c.imprime ? d.B_Imprime : d.B_Visualiza)->Click();
      // The button's work is finished by the time Click returns, so the answer here only ends the
      // dialog.
      return ui::mrCancel;
    });
    lista->BtnImprime1->Click();
    EXPECT_EQ(nota, "4711");
    EXPECT_EQ(origem, "1 Frigorifico Talvo Ltda");
    EXPECT_EQ(previews, c.previa ? 1 : 0);
    ASSERT_EQ(impressos.size(), c.impresso ? 1u : 0u);
    if (c.impresso) { EXPECT_TRUE(impressos[0].doc.PaginaContem(0, "PARAFUSO SEXTAVADO")); }
  }
}

TEST_F(NotaEntradaImpressao, TheDestinationsExitNamesTheCompanyAndRefusesWhatIsNoWholeNumber) {
  ListaNa(1);
  auto* d = ui::Form::Create<TF_Rel_Nota_Entrada_Unica>(lista, Q());
  // The order counts: company 2 fills the name and sets the flag, so the unknown company 3 after
  // it proves that both are cleared again.
  for (const auto& [texto, nome, ok] : std::vector<std::tuple<std::string, std::string, bool>>{
           {"2", "Talvo Uruguay SA", true}, {"3", "", false}, {"", "", false}}) {
    d->EmpresaDestinoID->SetText(texto);
    d->EmpresaDestinoIDExit(d->EmpresaDestinoID);
    EXPECT_EQ(d->EmpresaDestinoRazaoSocial->Text(), nome) << texto;
    EXPECT_EQ(d->EmpresaDestinoOK, ok) << texto;
  }
  d->EmpresaDestinoID->SetText("2x");
  // Text that is no number raises a conversion error, unlike an unknown or empty company, which
  // just leaves EmpresaDestinoOK false.
  EXPECT_THROW(d->EmpresaDestinoIDExit(d->EmpresaDestinoID), ui::EConvertError);
  EXPECT_FALSE(d->EmpresaDestinoOK);
  ui::Free(d);
}

// --- the print parameters of the invoice -----------------------------------------------------------------

void ExportaNotaEntrada(void* a) { ImprimeLayout("TesteNotaEntrada", TipoImpressao::NotaEntrada, a); }
// Ties the export name to ExportaNotaEntrada, which passes its argument on to the layout
// "TesteNotaEntrada". The configuration holds the export name, not the layout's.
const ExportacaoImpressao kExportacao[] = {
    {"ex_impressao_nota_entrada_teste", TipoImpressao::NotaEntrada, "TesteNotaEntrada", &ExportaNotaEntrada, nullptr}};

// Follows one path: the list's button opens the dialog, OK saves the header, the export named in
// CONFIG_TALVO is looked up, and it runs the layout registered here, which counts its calls and
// keeps its argument. A count of zero therefore means that the chain stopped before the layout.
class ParametrosImpressao : public NotaEntradaImpressao {
public:
  void SetUp() override {
    NotaEntradaImpressao::SetUp();
    // The invoice prints through a recording layout behind a test export of this library.
    RegistraExportacoesImpressao(kExportacao, std::size(kExportacao));
    RegistraLayoutImpressao("TesteNotaEntrada", TipoImpressao::NotaEntrada, [this](void* f) {
      ++impressas;
      argumento = f;
    });
    // The blanks around the name are deliberate: the lookup must trim them. It does not ignore
    // letter case, as a later test shows.
    Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_NOTA_ENTRADA = ' ex_impressao_nota_entrada_teste '");
    // A printed invoice (model 01): its save asks for no access key.
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 2 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) VALUES"
        " (102, 'Insumos Parados Varejo', '60.746.948/0001-12', 1)");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF) VALUES"
        " (21, 102, '60746948000112', 'Insumos Parados Varejo', 'SP')");
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (30, 'Rodo Sul Ltda')");
    // Property 40 exists in two registers with different texts, so a label reveals which register
    // was read: the description here, the address in the other.
    Sql("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO) VALUES"
        " (40, 100, 'Fazenda Boa Vista')");
    Sql("INSERT INTO TALVO_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME, ENDERECO) VALUES"
        " (40, 100, 'Sítio', 'Estrada do Cerrado km 12')");
  }
  void TearDown() override {
    // The layout's function captures this fixture, so it is removed before the fixture goes away.
    RemoveLayoutImpressao("TesteNotaEntrada");
    RemoveExportacaoImpressao(kExportacao[0].nome);
    NotaEntradaImpressao::TearDown();
  }
  int impressas = 0;
  void* argumento = nullptr;
  // Each test sets the method before it opens the list.
  void Calculo(const char* metodo) { Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :m", {{"m", metodo}}); }
  // Reads the stored row, not the list's dataset, so it tells a saved value from one that was
  // merely edited.
  db::Value Gravado(const char* coluna) {
    return Valor(std::string("SELECT ") + coluna + " FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  }
  // Shows the dialog from the list's button; `joga` plays the clerk and answers whether it stayed open.
  int Abre(const std::function<void(TF_Nota_Entrada_Impressao&)>& joga) {
    // Stays -1 if the button never opened the dialog, which no expected result matches.
    int resultado = -1;
    dialogs->On("TF_Nota_Entrada_Impressao", [&](ui::Form& f) {
      auto& d = static_cast<TF_Nota_Entrada_Impressao&>(f);
      joga(d);
      resultado = d.GetModalResult();
      // A modal result of 0 means that the dialog refused to close. The handler still has to end
      // it, so it answers mrCancel, while Abre reports the 0 to the test.
      return resultado == 0 ? ui::mrCancel : resultado;
    });
    lista->b_imprime_nota->Click();
    return resultado;
  }
};

// Client 20 exists and 77 does not. METODO_A hides the client's row yet still checks the client;
// METODO_C shows it and accepts 77, which is then saved as typed.
TEST_F(ParametrosImpressao, OkChecksTheClientUnlessMethodCAndSavesClientPropertyAndCarrier) {
  struct Caso {
    const char* metodo;
    int cliente;
    bool aceito;
    bool linhaCliente;
  } casos[] = {
      {"METODO_A", 20, true, false}, {"METODO_A", 77, false, false}, {"METODO_B", 20, true, true},
      {"METODO_B", 77, false, true}, {"METODO_C", 77, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.metodo) + " " + std::to_string(c.cliente));
    Calculo(c.metodo);
    // Removes what the previous case saved, before the list reads the row again.
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = NULL, ID_PROPRIEDADE_RURAL = NULL,"
        " SEQUENCIAL_TRANSPORTADORA = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    ListaNa(1);
    if (!c.aceito) messages->ExpectDlg("Cliente não cadastrado !", ui::mtError, ui::mbOK);
    bool linha = false;
    const int r = Abre([&](TF_Nota_Entrada_Impressao& d) {
      linha = d.pnCliente->Visible();
      C("CODIGO_CLIENTE").SetAsFloat(c.cliente);
      // Setting a value moves no focus, so the exit handlers are called by hand.
      d.DBEdit1Exit(d.DBEdit1);
      C("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(30);
      d.DBEdit2Exit(d.DBEdit2);
      d.Edit_Propriedade->SetText("40");
      d.Edit_PropriedadeExit(d.Edit_Propriedade);
      d.B_OK->Click();
    });
    EXPECT_EQ(linha, c.linhaCliente);
    EXPECT_EQ(r, c.aceito ? ui::mrOk : 0);
    EXPECT_EQ(impressas, c.aceito ? 1 : 0);
    impressas = 0;
    if (c.aceito) {
      EXPECT_EQ(Gravado("CODIGO_CLIENTE").AsInteger(), c.cliente);
      EXPECT_EQ(Gravado("SEQUENCIAL_TRANSPORTADORA").AsInteger(), 30);
      EXPECT_EQ(Gravado("ID_PROPRIEDADE_RURAL").AsInteger(), 40);
      // After a successful OK the header must no longer be in edit state.
      EXPECT_EQ(Q().State(), db::DataSetState::Browse);
    } else {
      EXPECT_TRUE(Gravado("CODIGO_CLIENTE").IsNull());
    }
    // Each case builds its own list, so it starts with the method and the row just written.
    ui::Free(lista);
    lista = nullptr;
  }
}

TEST_F(ParametrosImpressao, TheLabelsNameTheClientPropertyOfTheMethodsRegisterAndCarrier) {
  for (const auto& [metodo, propriedade] : std::vector<std::pair<const char*, const char*>>{
           {"METODO_A", "Fazenda Boa Vista"}, {"METODO_B", "Estrada do Cerrado km 12"}}) {
    SCOPED_TRACE(metodo);
    Calculo(metodo);
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 20, ID_PROPRIEDADE_RURAL = 40,"
        " SEQUENCIAL_TRANSPORTADORA = 30 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    ListaNa(1);
    Abre([&](TF_Nota_Entrada_Impressao& d) {
      EXPECT_EQ(d.Lb_Transportadora->Caption(), "Rodo Sul Ltda");
      EXPECT_EQ(d.Edit_Propriedade->Text(), "40");
      // Under METODO_A the property's label waits for its exit.
      EXPECT_EQ(d.Lb_Propriedade->Caption(), std::string(metodo) == "METODO_A" ? "-" : propriedade);
      d.Edit_PropriedadeExit(d.Edit_Propriedade);
      EXPECT_EQ(d.Lb_Propriedade->Caption(), propriedade);
      C("CODIGO_CLIENTE").SetAsFloat(21);
      d.DBEdit1Exit(d.DBEdit1);
      EXPECT_EQ(C("RAZAO_SOCIAL_CLIENTE").AsString(), "Insumos Parados Varejo");
      // Cancelling keeps client 21, set only for the name lookup, out of the stored invoice.
      d.B_Cancela->Click();
    });
    ui::Free(lista);
    lista = nullptr;
  }
}

// Leaving the field and pressing OK treat an empty property differently: the exit raises a
// conversion error, while OK takes blanks as no property and stores NULL.
TEST_F(ParametrosImpressao, ThePropertyUnderMethodAMustBeANumberAndAnEmptyOneIsClearedOnOk) {
  Calculo("METODO_A");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 20, ID_PROPRIEDADE_RURAL = 40 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  ListaNa(1);
  const int r = Abre([&](TF_Nota_Entrada_Impressao& d) {
    for (const char* texto : {"", "4a"}) {
      d.Edit_Propriedade->SetText(texto);
      EXPECT_THROW(d.Edit_PropriedadeExit(d.Edit_Propriedade), ui::EConvertError) << texto;
    }
    // The failed exits must not have touched the header's value.
    EXPECT_EQ(C("ID_PROPRIEDADE_RURAL").AsInteger(), 40);
    // No exit call here: this covers what OK does by itself with a blank text.
    d.Edit_Propriedade->SetText("  ");
    d.B_OK->Click();
  });
  EXPECT_EQ(r, ui::mrOk);
  EXPECT_TRUE(Gravado("ID_PROPRIEDADE_RURAL").IsNull());
}

TEST_F(ParametrosImpressao, TheClientsCnpjIsTakenFromTheSupplierOnlyWhenTheHeaderHasNone) {
  Calculo("METODO_C");
  struct Caso {
    const char* nome;
    std::optional<int> cliente;  // the header's client (its CNPJ joined in)
    const char* cgcFornecedor;   // supplier 10's
    // The CNPJ that the header shows after OK. In the last case the supplier's number matches a
    // client too, but the one already present wins.
    const char* esperado;
  } casos[] = {
      {"sem CNPJ: o do cliente com o CNPJ do fornecedor", std::nullopt, "04252011000110", "04252011000110"},
      {"nenhum cliente com o CNPJ do fornecedor", std::nullopt, "11111111000191", ""},
      {"o cabeçalho já tem um", 21, "04252011000110", "60746948000112"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("UPDATE TALVO_MAT.FORNECEDOR SET CGC = :c WHERE CODIGO_FORNECEDOR = 10", {{"c", c.cgcFornecedor}});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = :c WHERE SEQUENCIAL_NOTA_ENTRADA = 1",
        {{"c", c.cliente ? db::Value(*c.cliente) : db::Value()}});
    ListaNa(1);
    Abre([&](TF_Nota_Entrada_Impressao& d) { d.B_OK->Click(); });
    // Read from the list's dataset, hence before the list is freed.
    EXPECT_EQ(C("CGC_CLIENTE").AsString(), c.esperado);
    ui::Free(lista);
    lista = nullptr;
  }
}

TEST_F(ParametrosImpressao, CancelPutsTheHeaderBackAndPrintsNothing) {
  Calculo("METODO_B");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 20 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  ListaNa(1);
  // Both ways out run on the same list, so the second round also starts from the header that the
  // first one put back.
  for (bool pelaJanela : {false, true}) {
    SCOPED_TRACE(pelaJanela ? "janela fechada" : "Cancela");
    const int r = Abre([&](TF_Nota_Entrada_Impressao& d) {
      C("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(30);
      C("CODIGO_CLIENTE").SetAsFloat(21);
      if (pelaJanela)
        d.Close();
      else
        d.B_Cancela->Click();
    });
    EXPECT_EQ(r, ui::mrCancel);
    // Leaving without OK must end the edit, restoring client 20 and the empty carrier in the
    // dataset as well as leaving the table unchanged.
    EXPECT_EQ(Q().State(), db::DataSetState::Browse);
    EXPECT_TRUE(C("SEQUENCIAL_TRANSPORTADORA").IsNull());
    EXPECT_EQ(C("CODIGO_CLIENTE").AsInteger(), 20);
    EXPECT_TRUE(Gravado("SEQUENCIAL_TRANSPORTADORA").IsNull());
  }
  EXPECT_EQ(impressas, 0);
}

TEST_F(ParametrosImpressao, OkPrintsThroughTheConfiguredLayoutAndAFailedSaveKeepsTheDialogOpen) {
  Calculo("METODO_C");
  ListaNa(1);
  EXPECT_EQ(Abre([&](TF_Nota_Entrada_Impressao& d) { d.B_OK->Click(); }), ui::mrOk);
  EXPECT_EQ(impressas, 1);
  // The layout receives the address of the variable F_Nota_Entrada_Novo, not its value.
  EXPECT_EQ(argumento, &F_Nota_Entrada_Novo);

  // A save the database refuses: its error is shown, the changes are dropped and nothing prints.
  db::RegisterRoutine("TALVO_TESTE.RECUSA_NOTA", db::RoutineKind::Procedure,
                      [](db::Connection&, std::vector<db::Value>&) -> db::Value {
                        throw db::DbError(20001, "Nota bloqueada por outro usuário");
                      });
  // Swaps the dataset's update statement for a call to the refusing routine, so the save fails
  // inside the database while the dialog's own checks still pass.
  lista->Upd_Nota_Entrada.ModifySQL.SetText("BEGIN TALVO_TESTE.RECUSA_NOTA(:SEQUENCIAL_NOTA_ENTRADA); END;");
  ui::testing::ScriptedMessages::Expectation erro;
  // The database error arrives as a message box, unlike the dialog's own messages, which are
  // expected through ExpectDlg. The error number 20001 becomes the ORA-20001 prefix.
  erro.kind = ui::MessageKind::MessageBox;
  erro.text = "ORA-20001: Nota bloqueada por outro usuário";
  messages->Expect(erro);
  EXPECT_EQ(Abre([&](TF_Nota_Entrada_Impressao& d) {
              // Gives the save a change to lose; the checks below look for it in both the table
              // and the dataset.
              C("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(30);
              d.B_OK->Click();
            }),
            0);
  // Still the one print from the first part.
  EXPECT_EQ(impressas, 1);
  EXPECT_TRUE(Gravado("SEQUENCIAL_TRANSPORTADORA").IsNull());
  EXPECT_TRUE(C("SEQUENCIAL_TRANSPORTADORA").IsNull());

  // No export under the configured name: the kind's message.
  lista->Upd_Nota_Entrada.ModifySQL.SetText(nota_entrada_sql::kModify);
  // Differs from the registered name in letter case and blanks only, and blanks are trimmed: the
  // case alone makes it unknown. The list was opened earlier, so the name is not fixed at that
  // moment.
  Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_NOTA_ENTRADA = 'EX_IMPRESSAO_NOTA_ENTRADA_TESTE'");
  messages->ExpectDlg("Não foi possível executar a impressão da nota!", ui::mtError, ui::mbOK);
  // The dialog still closes with OK, since the save had already succeeded.
  EXPECT_EQ(Abre([&](TF_Nota_Entrada_Impressao& d) { d.B_OK->Click(); }), ui::mrOk);
}

// Records each request for an electronic invoice in place of generating it.
class NFeGravada : public TF_NFe {
public:
  using TF_NFe::TF_NFe;
  void gerarNFe(const std::vector<int64_t>& notas, int count, const std::string& tipo, double, int) override {
    chamadas->push_back({notas, count, tipo});
  }
  struct Chamada {
    std::vector<int64_t> notas;
    int count;
    std::string tipo;
  };
  // Belongs to the test, so the records do not depend on the form's lifetime. It must be set
  // before gerarNFe runs, which the factory below sees to.
  std::vector<Chamada>* chamadas = nullptr;
};

TEST_F(ParametrosImpressao, ACompanyOfNFeMakesTheInvoicesNFeAndPrintsTheLayoutOnlyInHomologation) {
  Calculo("METODO_C");
  std::vector<NFeGravada::Chamada> chamadas;
  // CriaNFe() gives access to the factory itself. The replacement captures local variables, so the
  // former one is put back at the end.
  FabricaNFe anterior = CriaNFe();
  CriaNFe() = [&](ui::Component* dono) {
    auto* f = ui::Form::Create<NFeGravada>(dono);
    f->chamadas = &chamadas;
    return f;
  };
  ListaNa(1);
  // The company's use of NFe, its environment, and whether the layout prints: environment 1 yields
  // the NFe alone, environment 2 both, and a company without NFe the layout alone.
  for (const auto& [nfe, ambiente, layout] : std::vector<std::tuple<int, int, bool>>{{1, 1, false}, {1, 2, true}, {0, 1, true}}) {
    SCOPED_TRACE(std::to_string(nfe) + "/" + std::to_string(ambiente));
    chamadas.clear();
    impressas = 0;
    // Set directly on the open list, so one list serves all three cases.
    lista->utiliza_nfe = nfe;
    lista->tipo_ambiente = ambiente;
    EXPECT_EQ(Abre([&](TF_Nota_Entrada_Impressao& d) { d.B_OK->Click(); }), ui::mrOk);
    ASSERT_EQ(chamadas.size(), nfe ? 1u : 0u);
    if (nfe) {
      // The invoice's key, not its number 4711.
      EXPECT_EQ(chamadas[0].notas, std::vector<int64_t>{1});
      EXPECT_EQ(chamadas[0].tipo, "ES");
    }
    EXPECT_EQ(impressas, layout ? 1 : 0);
  }
  CriaNFe() = anterior;
}

// --- review pictures ---------------------------------------------------------------------------------------

TEST_F(ParametrosImpressao, Pictures) {
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 1500.5, VALOR_TOTAL = 1620.75 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  Item(1, 1, 7, 12, 12, 4, 1500.5);
  Item(2, 1, 8, 30, 28, 4, 120);
  Ordem(1, 11, 2026, 1, "N", {"JOAO"});
  Alcada("USUARIO_ALCADA", 1, {"ANA"});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 20, ID_PROPRIEDADE_RURAL = 40, SEQUENCIAL_TRANSPORTADORA = 30"
      " WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  // METODO_B shows the client's row and names the property on opening, so the picture has every
  // label filled.
  Calculo("METODO_B");
  ListaNa(1);
  {
    auto* d = ui::Form::Create<TF_Rel_Nota_Entrada_Unica>(lista, Q());
    // The form is never run as a dialog here, so its show handler is called by hand.
    d->FormShow(d);
    d->EmpresaDestinoID->SetText("2");
    d->EmpresaDestinoIDExit(d->EmpresaDestinoID);
    ui::Application::ProcessMessages();
    EXPECT_TRUE(ui::GrabToPng(d, Tela("TF_Rel_Nota_Entrada_Unica")));
    // Must be set before the preview opens, because the hook takes the picture while the window is
    // up.
    fotoPreview = "TF_Relatorio_Nota_Entrada_Unica";
    d->B_VisualizaClick(d->B_Visualiza);
    ui::Free(d);
  }
  {
    auto* d = ui::Form::Create<TF_Nota_Entrada_Impressao>(lista, Q(), lista->DS_Nota_Entrada);
    d->FormShow(d);
    ui::Application::ProcessMessages();
    EXPECT_TRUE(ui::GrabToPng(d, Tela("TF_Nota_Entrada_Impressao")));
    // Ends the header's edit before the dialog is freed.
    d->B_CancelaClick(d->B_Cancela);
    ui::Free(d);
  }
  fotoPreview = "TF_Relatorio_Recibo_Nota";
  TF_Relatorio_Recibo_Nota r(nullptr);
  r.AbreNota(1);
  r.QRL_Receptor.Caption = "CLERK";
  r.Prepara();
  // Goes through the same preview hook, which grabs the picture under the name set above.
  r.Relatorio.Visualiza();
}

}  // namespace
}  // namespace nota_entrada_teste
