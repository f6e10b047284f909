// The entry category of an imported document: what applying it leaves in the model (flags, columns,
// groups, links), the automatic entry-tax switch by whole days, the merge of the purchase orders,
// the NF-e 3.10 screen's differences, and the screen's edit, lookup, F3 and entry date.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ImportacaoXmlBaseFixture.h"
#include "ImportacaoXmlCargaFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_ImportacaoXmlTela.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace nota_entrada_teste {
namespace {

using compras::ImportacaoXml;
using compras::TelaImportacaoXml;

// Groundwork for the model tests and, through the derived class further down, for the screen
// tests. Two things steer what applying a category does: old_Categoria, where a value other than
// zero stands for a document whose items were mapped already, and RxMemoryData, whose rows must
// exist before the groups and the reduction column react. The tests set both by hand to isolate
// one effect at a time.
class ImportacaoXmlCategoria : public carga::ImportacaoXmlCargaFixture {
public:
  void SetUp() override {
    ImportacaoXmlCargaFixture::SetUp();
    // 61 every flag of the import set; 62 nothing set (nulls); 63 occurrence reports, 64 expense
    // contract, 65 cattle orders with a contract and reports too, 66 a return complement.
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO,"
        " REALIZAR_APONTAMENTO_RET_REM, SERVICOS, ID_MODALIDADE_TRANSPORTE, PERMITIR_TRANSP_INTERESTADUAL,"
        " UTILIZA_QUANTIDADE_CAIXA, DEVOLUCAO, NOTA_COMPLEMENTO, SOLICITAR_BOLETIM_OCORRENCIA, CONTRATO_DESPESA,"
        " EXIGE_ORDEM_COMPRA_ANIMAIS) VALUES"
        " (61, 'Retorno de remessa', 1, 1, 3, 1, 1, 1, 0, 0, 0, 0),"
        " (62, 'Compra simples', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
        " (63, 'Devolução com B.O.', 0, 0, NULL, 0, 0, 0, 0, 1, 0, 0),"
        " (64, 'Despesa de contrato', 0, 0, NULL, 0, 0, 0, 0, 0, 1, 0),"
        " (65, 'Compra de gado', 0, 0, NULL, 0, 0, 0, 0, 1, 1, 1),"
        " (66, 'Complemento', 0, 0, NULL, 0, 0, 0, 1, 0, 0, 0)");
    // The two type columns drive the percent reduction column: only 020 pairs taxation type 1 with
    // reduction type 1. 000 is taxed without a reduction and 040 has another taxation type, so
    // both must hide it.
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,"
        " CODIGO_TIPO_REDUCAO) VALUES ('000', 'Tributada', 1, 0), ('020', 'Com redução', 1, 1),"
        " ('040', 'Isenta', 2, 0)");
  }

  // Returns a loaded NF-e 4.00 model with today's entry date and no category applied. The date
  // matters because without one the fill-in hint stays up even after a valid category.
  // old_Categoria is left untouched, so the next category counts as the first one unless the test
  // sets that field.
  std::unique_ptr<ImportacaoXml> Nfe() {
    auto m = Novo("nfe400.xml", {}, 370);
    m->CarregaDadosNotaFiscal();
    m->edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje);
    return m;
  }

  // The NF-e 3.10 screen's model over its document from supplier 10, loaded.
  std::unique_ptr<ImportacaoXml> Nfe310() {
    // Species and supplier go in before the document is read, the same order Tela() uses for the
    // forms. The V2 generation has its own loading step, CarregaDadosNotaFiscalV2.
    auto m = std::make_unique<ImportacaoXml>(ImportacaoXml::Geracao::V2, module_.Database1);
    m->CodigoEmpresa = 1;
    m->nEspecie = "NFE";
    m->codigo_fornecedor = 10;
    m->CarregaXML(DocumentoV2());
    m->ExecutaWS("NFE");
    m->CarregaDadosNotaFiscalV2();
    m->edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje);
    return m;
  }
  // Binary mode hands the bytes over without newline translation. A file that cannot be opened
  // yields an empty string here and no exception, so a wrong path shows up later, in the test
  // using the document.
  static std::string DocumentoV2() {
    std::ifstream f(std::string(TALVO_SOURCE_DIR) + "/purchases/tests/xml/v2/nfe310.xml", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // Posts one item row holding just a product and an ICMS situation. The Post matters: it makes
  // the item table non-empty, and that is what lets a category change the groups and the reduction
  // column.
  static void Item(ImportacaoXml& m, const std::string& icmsDe) {
    db::MemTable& t = m.RxMemoryData;
    t.Append();
    t.FieldByName("ProdutoDe").SetAsString("CX-30");
    t.FieldByName("IcmsDe").SetAsString(icmsDe);
    t.Post();
  }

  // Assigning the value stands for typing; the exit handler does the work. Its exceptions pass
  // through to the caller, which the refusal test relies on.
  static void Aplica(ImportacaoXml& m, double categoria) {
    m.edt_CategoriaEntrada = categoria;
    m.edt_CategoriaEntradaExit();
  }

  // Flattens the column states into one string so a single comparison covers visibility and
  // locking together. A visible, editable column is its bare name, while a hidden and locked one
  // would read "X oculta bloqueada;".
  static std::string Colunas(ImportacaoXml& m) {
    std::string s;
    for (const auto& [campo, e] : m.ColunasItens)
      s += campo + (e.Visible ? "" : " oculta") + (e.ReadOnly ? " bloqueada" : "") + ";";
    return s;
  }

  // Names the visible groups in a fixed order, then appends three digits for occurrence report,
  // expense contract and cattle order. "Contrato 010" thus means that only the contract group
  // shows and only the contract flag is set; "000" alone means no group and no flag.
  static std::string Grupos(ImportacaoXml& m) {
    std::string s;
    if (m.gbBoletimOcorrencia_Visible) s += "BO ";
    if (m.GRB_RegraFinanceira_Visible) s += "RegraFinanceira ";
    if (m.gbOrdemCompra_Visible) s += "OC ";
    if (m.gbOrdemCompraAnimais_Visible) s += "OCAnimais ";
    if (m.gbContratoDespesas_Visible) s += "Contrato ";
    return s + std::to_string(m.solicita_boletim_ocorrencia) + std::to_string(m.contrato_despesa) +
           std::to_string(m.ordem_compra_animais);
  }

  // A null value clears the start date, which is how a test switches the automatic rules off. The
  // update has no WHERE, so it reaches each configuration row.
  void InicioRegras(const db::Value& dia) {
    Sql("UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = :d", {db::Param{"d", dia, true}});
  }

  // The id is built from year and number, so 2026 and 77 give 2026077. It stays unique within a
  // year as long as the numbers are below 1000.
  void Ordem(double ano, double numero, const char* numeroOrdem) {
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA,"
        " NUMERO_ORDEM) VALUES (:id, 1, :a, :n, :o)",
        {{"id", db::Value(ano * 1000 + numero)}, {"a", db::Value(ano)}, {"n", db::Value(numero)},
         {"o", db::Value(numeroOrdem)}});
  }

  // Posting the row is enough to add its "year/number" line to Memo_OrdemCompra as well: the merge
  // test finds "2026/77" there without having written it. Duplicates are accepted at this stage.
  static void LinhaOrdem(ImportacaoXml& m, double ano, double numero) {
    db::MemTable& o = m.RxMemoryOrdemCompra;
    o.Append();
    o.FieldByName("ANO_ORDEM_COMPRA").SetAsFloat(ano);
    o.FieldByName("NUMERO_ORDEM_COMPRA").SetAsFloat(numero);
    o.Post();
  }

  // Reads back what was left in the scratch table under one key, each value followed by a comma.
  // The qualified call reaches the namespace's own helper.
  std::string Chave(int chave) {
    return nota_entrada_teste::ClausulaIn(*session, chave);
  }

  // The comma after each entry keeps an empty list ("") distinct from a list holding one blank
  // line (",").
  static std::string Linhas(const std::vector<std::string>& l) {
    std::string s;
    for (const std::string& x : l) s += x + ",";
    return s;
  }
};

// Category 61 raises the flags, 62 holds nulls that must read as 0, and 66 sets nothing but the
// complement flag, which by itself unlocks the two quantity columns while the box quantity stays
// hidden.
TEST_F(ImportacaoXmlCategoria, TheCategoryRowSetsTheFlagsAndTheColumnsItGoverns) {
  const struct {
    double categoria;
    const char* descricao;
    int remessa, servico, modalidade, interestadual;
    const char* colunas;
  } casos[] = {
      {61, "Retorno de remessa", 1, 1, 3, 1, "NotaRemessa;QtdeCxPc;QuantidadeCompra;QuantidadeConvertida;"},
      {62, "Compra simples", 0, 0, 0, 0,
       "NotaRemessa oculta;QtdeCxPc oculta;QuantidadeCompra bloqueada;QuantidadeConvertida bloqueada;"},
      {66, "Complemento", 0, 0, 0, 0, "NotaRemessa oculta;QtdeCxPc oculta;QuantidadeCompra;QuantidadeConvertida;"},
  };
  // Each case gets a fresh model, so a flag left by category 61 cannot make a later case pass or
  // fail.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descricao);
    auto m = Nfe();
    m->old_Categoria = 1;  // mapped already
    // Starts as true so that the later check for false proves that applying a category withdraws
    // the permission.
    m->permiteAlterarAliqPISCOFINS = true;
    Aplica(*m, c.categoria);
    EXPECT_EQ(m->lblCategoria, c.descricao);
    EXPECT_EQ(m->FSeqCategoriaEntrada.AsInteger(), static_cast<int64_t>(c.categoria));
    EXPECT_EQ(m->q_CategoriaEntrada.FieldByName("Descrição").AsString(), c.descricao);
    EXPECT_FALSE(m->permiteAlterarAliqPISCOFINS);
    EXPECT_EQ(m->vRealizaApontamentoRetornoNotaRemessa, c.remessa);
    EXPECT_EQ(m->vCategoriaServico, c.servico);
    EXPECT_EQ(m->vIdModalidadeTransporte, c.modalidade);
    EXPECT_EQ(m->vPermiteTrasporteInterestadual, c.interestadual);
    // Rules off (no start date): the tax codes stay open and the last DE column takes the focus.
    m->ColunasItens.erase("CfopPara");
    // These columns belong to the automatic tax rules and have their own test. Removing them
    // leaves in the string just the columns that the category governs.
    m->ColunasItens.erase("IcmsPara");
    m->ColunasItens.erase("IpiPara");
    m->ColunasItens.erase("CofinsPara");
    EXPECT_EQ(Colunas(*m), c.colunas);
    EXPECT_EQ(m->ColunaItensFocada, "CofinsDe");
    EXPECT_FALSE(m->lbPreenchimento_Visible);
  }
}

// After a refusal the two generations differ. The 4.00 model throws an error carrying the message,
// empties the description and keeps the category applied before, here 62. The 3.10 model shows the
// message itself and aborts.
TEST_F(ImportacaoXmlCategoria, AnUnregisteredCategoryIsRefusedWithTheFocusBackInTheEdit) {
  auto m = Nfe();
  m->old_Categoria = 1;
  Aplica(*m, 62);
  try {
    Aplica(*m, 999);
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Categoria de entrada não cadastrada");
  }
  EXPECT_TRUE(m->FocoCategoria);
  EXPECT_EQ(m->lblCategoria, "");
  EXPECT_EQ(m->FSeqCategoriaEntrada.AsInteger(), 62);

  // The NF-e 3.10 screen says so in a box with the invoice's number and stops silently.
  auto v2 = Nfe310();
  // The expected box has to be announced before the exit handler runs, since the handler opens it.
  // The abort that follows carries no second message to the user.
  EsperaCaixa(v2->nNF + " - Categoria de entrada não cadastrada", ".:: Informação ::.");
  v2->edt_CategoriaEntrada = 999;
  EXPECT_THROW(v2->edt_CategoriaEntradaExit(), ui::EAbort);
  EXPECT_TRUE(v2->FocoCategoria);
  EXPECT_TRUE(v2->FSeqCategoriaEntrada.IsNull());
  // The refused code is not recorded as the first category, so the field still says that none has
  // been applied.
  EXPECT_EQ(v2->old_Categoria, 0);
}

// Zero and negative values count as "no category": the row is not looked up again and the applied
// one stays, yet the flags and columns taken from it are reset.
TEST_F(ImportacaoXmlCategoria, NoCategoryReadForZeroOrNegativeKeepsTheOneAppliedAndShowsTheHint) {
  for (double nenhuma : {0.0, -3.0}) {
    SCOPED_TRACE(nenhuma);
    auto m = Nfe();
    m->old_Categoria = 1;
    Aplica(*m, 61);
    ASSERT_EQ(m->vRealizaApontamentoRetornoNotaRemessa, 1);
    // Raised again after category 61 withdrew it, to show that an exit without a category leaves
    // the permission alone.
    m->permiteAlterarAliqPISCOFINS = true;
    Aplica(*m, nenhuma);
    EXPECT_EQ(m->FSeqCategoriaEntrada.AsInteger(), 61);
    EXPECT_EQ(m->q_CategoriaEntrada.FieldByName("Código").AsInteger(), 61);
    EXPECT_TRUE(m->permiteAlterarAliqPISCOFINS);
    // The two states part here: 61 is still the applied category, but its return-note flag is back
    // to 0 and the column it opened is hidden. Code reading the flag must not infer it from the
    // stored category.
    EXPECT_EQ(m->vRealizaApontamentoRetornoNotaRemessa, 0);
    EXPECT_FALSE(m->ColunasItens["NotaRemessa"].Visible);
    EXPECT_TRUE(m->lbPreenchimento_Visible);
    EXPECT_EQ(m->lblCategoria, "");
  }
  // With a category but no entry date the hint stays too.
  auto m = Nfe();
  m->old_Categoria = 1;
  // The hint depends on both fields, so a valid category alone does not remove it.
  m->edt_Data.clear();
  Aplica(*m, 62);
  EXPECT_TRUE(m->lbPreenchimento_Visible);
}

TEST_F(ImportacaoXmlCategoria, ALaterCategoryKeepsTheItemsButReplacesFlagsGroupsAndLinks) {
  auto m = Nfe();
  // As the first category (63) and its mapping left the screen.
  m->old_Categoria = 63;
  // Applied before any item exists, so this call stores 63 without touching the groups. The rows
  // and links below are then filled by hand, as a clerk would have left them.
  Aplica(*m, 63);
  Item(*m, "020");
  m->RxMemoryData.Edit();
  m->RxMemoryData.FieldByName("DescricaoProdutoPara").SetAsString("Caixa 30 kg");
  m->RxMemoryData.Post();
  LinhaOrdem(*m, 2026, 77);
  m->RxMemoryBO.Append();
  m->RxMemoryBO.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").SetAsFloat(5);
  m->RxMemoryBO.Post();
  m->RxMemoryOcAnimais.Append();
  m->RxMemoryOcAnimais.FieldByName("ID_ORDEM_COMPRA_GADO").SetAsFloat(8);
  m->RxMemoryOcAnimais.Post();
  m->NumeroTitulo = "CT-1/2";
  m->SeqTituloPagar = 44;
  m->edtContrato = "12";
  m->txtValor = "1.500,00";
  m->edtDataVencimento = "10/02/2027";
  m->permiteAlterarAliqPISCOFINS = true;

  // Leaving the edit again with the same category, or with none, keeps what the clerk chose.
  for (double mesma : {63.0, 0.0}) {
    // 63 is the category already applied and 0 means none; neither counts as a change, so orders,
    // reports and the title survive. Only a different category clears them.
    Aplica(*m, mesma);
    EXPECT_EQ(m->RxMemoryOrdemCompra.RecordCount(), 1) << mesma;
    EXPECT_EQ(m->RxMemoryBO.RecordCount(), 1) << mesma;
    EXPECT_EQ(m->NumeroTitulo, "CT-1/2") << mesma;
  }
  EXPECT_TRUE(m->permiteAlterarAliqPISCOFINS);

  // This is the real change, from 63 to 64. The mapped item and its target description must
  // survive it, while whatever was linked under the old category is emptied.
  Aplica(*m, 64);
  EXPECT_EQ(m->RxMemoryData.RecordCount(), 1);
  EXPECT_EQ(m->RxMemoryData.FieldByName("DescricaoProdutoPara").AsString(), "Caixa 30 kg");
  // old_Categoria keeps the first category, the one the mapping ran for; the category in force is
  // in FSeqCategoriaEntrada. After this step they hold 63 and 64.
  EXPECT_EQ(m->old_Categoria, 63);
  EXPECT_EQ(m->FSeqCategoriaEntrada.AsInteger(), 64);
  EXPECT_FALSE(m->permiteAlterarAliqPISCOFINS);
  EXPECT_EQ(Grupos(*m), "Contrato 010");
  EXPECT_TRUE(m->RxMemoryOrdemCompra.IsEmpty());
  EXPECT_TRUE(m->Memo_OrdemCompra.empty());
  EXPECT_TRUE(m->RxMemoryBO.IsEmpty());
  EXPECT_TRUE(m->RxMemoryOcAnimais.IsEmpty());
  EXPECT_EQ(m->NumeroTitulo, "");
  EXPECT_EQ(m->SeqTituloPagar, 0);
  // Joining the three fields checks in one comparison that each is empty.
  EXPECT_EQ(m->edtContrato + m->txtValor + m->edtDataVencimento, "");
  // The surviving item has situation 020, so the reduction column is still wanted under the new
  // category.
  EXPECT_TRUE(m->ColunasItens["ReducaoIcms"].Visible);
}

// The financial rule group needs a return category and an entry date no earlier than the
// configured start, so one day before it disappears and the report group stays. Category 65 has
// all three flags in its row but ends as "OCAnimais 001": cattle orders take precedence over
// reports and contract. A plain category shows the order group for an NFe and not for a CTe.
TEST_F(ImportacaoXmlCategoria, TheGroupsFollowTheCategoryAndTheKindOfDocument) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET INICIO_NOVA_DEV_FINANCEIRA = :d", {db::Param{"d", db::Value(hoje), true}});
  const struct {
    double categoria;
    const char* especie;
    int diasEntrada;  // entry date relative to the new financial return's start
    const char* grupos;
  } casos[] = {
      {62, "NFe", 0, "OC 000"},
      {62, "CTe", 0, "000"},
      {63, "NFe", 0, "BO RegraFinanceira 100"},
      {63, "NFe", -1, "BO 100"},
      {64, "NFe", 0, "Contrato 010"},
      {65, "NFe", 0, "OCAnimais 001"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.categoria) + c.especie + std::to_string(c.diasEntrada));
    auto m = Nfe();
    m->TipoDocumentoXML = c.especie;
    m->edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje + c.diasEntrada);
    m->old_Categoria = 1;  // the items are there already
    // Without a row the groups would keep their earlier state and the comparison would say nothing
    // about the category.
    Item(*m, "000");
    Aplica(*m, c.categoria);
    EXPECT_EQ(Grupos(*m), c.grupos);
  }
}

// "20" must give the same answer as "020", so the lookup cannot depend on the leading zero. An
// empty situation hides the column too.
TEST_F(ImportacaoXmlCategoria, PercentReductionFollowsTheItemsIcmsSituation) {
  const struct {
    const char* icmsDe;
    bool visivel;
  } casos[] = {{"020", true}, {"20", true}, {"000", false}, {"", false}, {"040", false}, {"090", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.icmsDe);
    auto m = Nfe();
    m->old_Categoria = 1;
    Item(*m, c.icmsDe);
    // The column starts in the opposite state, so a case passes only if applying the category
    // really set it.
    m->ColunaVisivel("ReducaoIcms", !c.visivel);
    Aplica(*m, 62);
    EXPECT_EQ(m->ColunasItens["ReducaoIcms"].Visible, c.visivel);
  }
  // A taxed situation without reduction drops the reduction of the row being edited.
  auto m = Nfe();
  m->old_Categoria = 1;
  Item(*m, "000");
  m->RxMemoryData.Edit();
  m->RxMemoryData.FieldByName("ReducaoIcms").SetAsFloat(33);
  m->RxMemoryData.Post();
  // The auxiliary row is left unposted on purpose: it plays the row open in the editor. Both it
  // and the item row start at 33 and must end at 0, because situation 000 allows no reduction.
  m->RxMemoryDataAux.Append();
  m->RxMemoryDataAux.FieldByName("ReducaoIcms").SetAsFloat(33);
  Aplica(*m, 62);
  EXPECT_EQ(m->RxMemoryDataAux.FieldByName("ReducaoIcms").AsFloat(), 0);
  EXPECT_EQ(m->RxMemoryData.FieldByName("ReducaoIcms").AsFloat(), 0);
}

// The counterpart of the group test. With an item present, category 63 would show the report group
// and set its flag; with none, the category is stored but the order group, the flags and the order
// line stay as they were.
TEST_F(ImportacaoXmlCategoria, WithoutItemsTheReductionColumnAndTheGroupsStayAsTheyWere) {
  auto m = Nfe();
  m->old_Categoria = 1;
  m->ColunaVisivel("ReducaoIcms", true);
  m->gbOrdemCompra_Visible = true;
  m->solicita_boletim_ocorrencia = 0;
  LinhaOrdem(*m, 2026, 77);
  Aplica(*m, 63);
  EXPECT_EQ(m->FSeqCategoriaEntrada.AsInteger(), 63);
  EXPECT_TRUE(m->ColunasItens["ReducaoIcms"].Visible);
  EXPECT_EQ(Grupos(*m), "OC 000");
  EXPECT_EQ(m->RxMemoryOrdemCompra.RecordCount(), 1);
}

TEST_F(ImportacaoXmlCategoria, TheAutomaticRulesApplyFromTheirStartDayCountedInWholeDays) {
  // Today plus 0.75 is 18:00. Compared as raw numbers, an entry dated today would fall before the
  // start and the rules would stay off; counted in whole days it falls on the start day and they
  // apply.
  const double inicio = hoje + 0.75;  // the start is configured with a time of day
  const struct {
    bool configurado;
    const char* entrada;  // relative to the start day; empty: no entry date
    bool regras;
  } casos[] = {{true, "0", true}, {true, "-1", false}, {true, "+1", true}, {true, "", false}, {false, "0", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.configurado ? "configurado " : "sem início ") + c.entrada);
    InicioRegras(c.configurado ? db::Value(inicio) : db::Value());
    auto m = Nfe();
    const std::string e = c.entrada;
    // The empty case must be caught before the conversion, because std::stoi throws on an empty
    // string. It does accept the sign in "-1" and "+1".
    m->edt_Data = e.empty() ? std::string() : db::FormatDateTime("dd/mm/yyyy", hoje + std::stoi(e));
    m->HabilitaDesabilitaImpostoEntradaAutomatico();
    EXPECT_EQ(m->vImpostoEntradaAutomatico, c.regras);
    EXPECT_EQ(m->btnVisualizaRegrasImpostos_Visible, c.regras);
    // The start date is kept even when the rules do not apply, so a null here means that none is
    // configured, not that the entry is too early.
    EXPECT_EQ(m->vDataImpostoEntradaAutomatico.IsNull(), !c.configurado);
    // While they apply the rules give the codes: those columns are locked and none takes the focus.
    for (const char* campo : {"CfopPara", "IcmsPara", "IpiPara", "CofinsPara"})
      EXPECT_EQ(m->ColunasItens[campo].ReadOnly, c.regras) << campo;
    EXPECT_EQ(m->ColunaItensFocada, c.regras ? "" : "CofinsDe");
  }
  // The NF-e 3.10 screen decides the same way but leaves the columns to its load.
  InicioRegras(db::Value(inicio));
  // Built without a document, so its column table is empty at first and anything added by the
  // decision would be noticed.
  ImportacaoXml v2(ImportacaoXml::Geracao::V2, module_.Database1);
  v2.edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje);
  v2.HabilitaDesabilitaImpostoEntradaAutomatico();
  EXPECT_TRUE(v2.vImpostoEntradaAutomatico);
  EXPECT_TRUE(v2.ColunasItens.empty());
  EXPECT_EQ(v2.ColunaItensFocada, "");
}

// old_Categoria is still 0, so this exit runs the mapping and the merge before it. Key 98 receives
// the listed lines, key 99 the ones that match a registered order, and the list becomes the
// distinct union: 2026/77 twice and 2026/88 once give two lines. The order table keeps its three
// rows, so list and table need not have equal counts.
TEST_F(ImportacaoXmlCategoria, TheFirstCategoryMergesThePurchaseOrdersAndKeepsThem) {
  Ordem(2026, 77, "2026/77");
  auto m = Nfe();
  LinhaOrdem(*m, 2026, 77);
  LinhaOrdem(*m, 2026, 77);
  LinhaOrdem(*m, 2026, 88);  // no such order: its line survives through key 98
  ASSERT_EQ(Linhas(m->Memo_OrdemCompra), "2026/77,2026/77,2026/88,");
  // A blank line must not reach the scratch keys or the merged list.
  m->Memo_OrdemCompra.push_back("   ");
  Aplica(*m, 62);
  EXPECT_EQ(Chave(98), "2026/77,2026/77,2026/88,");
  EXPECT_EQ(Chave(99), "2026/77,2026/77,");
  EXPECT_EQ(Linhas(m->Memo_OrdemCompra), "2026/77,2026/88,");
  EXPECT_EQ(m->RxMemoryOrdemCompra.RecordCount(), 3);
  // The mapping brought the items, so the groups are set: an NF-e of a plain category.
  EXPECT_FALSE(m->RxMemoryData.IsEmpty());
  EXPECT_EQ(Grupos(*m), "OC 000");
}

// The order table is empty although the list has a line, and in that state the merge has to stop
// before it clears or refills its keys. The row planted under key 98 is the witness.
TEST_F(ImportacaoXmlCategoria, AMergeWithoutOrdersLeavesTheListAndTheScratchKeysAlone) {
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, CARACTER) VALUES (98, '2025/1')");
  auto m = Nfe();
  m->Memo_OrdemCompra = {"2025/1"};
  m->consolidaOrdensCompra();
  EXPECT_EQ(Linhas(m->Memo_OrdemCompra), "2025/1,");
  EXPECT_EQ(Chave(98), "2025/1,");
}

TEST_F(ImportacaoXmlCategoria, TheNfe310ScreenReadsTheCategoryOnceAndHasNoFlagsOfItsOwn) {
  Ordem(2026, 77, "2026/77");
  auto n = Nfe310();
  ImportacaoXml& v2 = *n;
  // Its order list holds year/number lines already.
  v2.RxMemoryOrdemCompra.Append();
  v2.RxMemoryOrdemCompra.FieldByName("NUMERO_ORDEM_COMPRA").SetAsString("2026/77");
  v2.RxMemoryOrdemCompra.Post();
  // Assigned after the Post, so the list holds just 2026/5 here. The 2026/77 expected later can
  // then come only from the table row, which proves that the merge joins both sources.
  v2.Memo_OrdemCompra = {"2026/5"};
  v2.edt_CategoriaEntrada = 61;
  v2.edt_CategoriaEntradaExit();
  EXPECT_EQ(v2.lblCategoria, "Retorno de remessa");
  EXPECT_EQ(v2.FSeqCategoriaEntrada.AsInteger(), 61);
  EXPECT_EQ(v2.old_Categoria, 61);
  EXPECT_EQ(Linhas(v2.Memo_OrdemCompra), "2026/5,2026/77,");
  // The row of category 61 has this flag set to 1, yet the model stays at 0, because the 3.10
  // generation does not take the flags over.
  EXPECT_EQ(v2.vRealizaApontamentoRetornoNotaRemessa, 0);
  EXPECT_FALSE(v2.lbPreenchimento_Visible);
  EXPECT_EQ(v2.ColunaItensFocada, "CofinsDe");
  // A later category is only shown: the first stays applied and the orders are not merged again.
  v2.edt_CategoriaEntrada = 62;
  v2.edt_CategoriaEntradaExit();
  EXPECT_EQ(v2.lblCategoria, "Compra simples");
  // Label and stored category now disagree on purpose: the label shows 62, while the category in
  // force, and the row read for it, are still 61.
  EXPECT_EQ(v2.FSeqCategoriaEntrada.AsInteger(), 61);
  EXPECT_EQ(v2.q_CategoriaEntrada.FieldByName("Código").AsInteger(), 61);
  EXPECT_EQ(Linhas(v2.Memo_OrdemCompra), "2026/5,2026/77,");
}

// --- the screens ------------------------------------------------------------------------------------

class ImportacaoXmlCategoriaTela : public ImportacaoXmlCategoria {
public:
  // The form is freed before the base fixture is taken down, since it was created under the
  // application object. The null check covers a test that has freed its form already.
  void TearDown() override {
    if (tela) ui::Free(tela);
    ImportacaoXmlCategoria::TearDown();
  }
  // Creates the form of one generation and loads its document without showing it, so a test can
  // still change modelo before FormShow. The pointer holds one form at a time: a test needing a
  // second must free the first, as the entry date test does.
  TelaImportacaoXml& Tela(ImportacaoXml::Geracao g) {
    if (g == ImportacaoXml::Geracao::V3)
      tela = ui::Form::Create<compras::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(app.get());
    else
      tela = ui::Form::Create<compras::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(app.get());
    tela->modelo.CodigoEmpresa = 1;
    tela->modelo.codigo_fornecedor = 370;
    tela->modelo.nEspecie = "NFE";
    if (g == ImportacaoXml::Geracao::V3) {
      tela->modelo.CarregaXML(Arquivo("nfe400.xml"));
    } else {
      tela->modelo.codigo_fornecedor = 10;
      tela->modelo.CarregaXML(DocumentoV2());
    }
    tela->modelo.ExecutaWS("NFE");
    return *tela;
  }
  // Changing the value is not enough, because the category is applied when the edit is left.
  void Digita(TelaImportacaoXml& t, double categoria) {
    t.edt_CategoriaEntrada->SetValue(categoria);
    t.edt_CategoriaEntrada->DoExit();
  }
  // Scripts the answer to the lookup dialog. It runs when the dialog opens, notes the descriptions
  // offered in their order, and then picks the row with the given code, or cancels for 0. The
  // Locate is needed because the loop leaves the dataset at its end.
  void Escolhe(double codigo) {
    dialogs->On("TF_PesquisaGlobal5", [this, codigo](ui::Form& f) {
      auto* ds = static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
      oferecidas.clear();
      for (ds->First(); !ds->Eof(); ds->Next()) oferecidas += ds->Fields(1).AsString() + ",";
      if (codigo == 0) return ui::mrCancel;
      EXPECT_TRUE(ds->Locate(ds->Fields(0).FieldName(), db::Value(codigo)));
      return ui::mrOk;
    });
  }
  TelaImportacaoXml* tela = nullptr;
  std::string oferecidas;
};

TEST_F(ImportacaoXmlCategoriaTela, LeavingTheEditAppliesTheCategoryAndTheScreenShowsItsGroups) {
  TelaImportacaoXml& t = Tela(ImportacaoXml::Geracao::V3);
  t.FormShow(&t);
  t.edt_Data->SetText(db::FormatDateTime("dd/mm/yyyy", hoje));
  t.modelo.old_Categoria = 1;  // the items are there already
  // With an item row present the groups react to each category, so the switch from 64 to 62 below
  // can be seen on the form.
  Item(t.modelo, "000");
  Digita(t, 64);
  EXPECT_EQ(t.lblCategoria->Caption(), "Despesa de contrato");
  EXPECT_FALSE(t.lbPreenchimento->Visible());
  EXPECT_TRUE(t.pnTopoDireito->Visible());
  EXPECT_TRUE(t.gbContratoDespesas->Visible());
  EXPECT_FALSE(t.gbOrdemCompra->Visible());
  EXPECT_FALSE(t.gbBoletimOcorrencia->Visible());
  Digita(t, 62);
  EXPECT_TRUE(t.gbOrdemCompra->Visible());
  EXPECT_FALSE(t.gbContratoDespesas->Visible());
  // A refused category leaves the clerk in the edit with the error raised for the error dialog.
  EXPECT_THROW(Digita(t, 999), std::runtime_error);
  EXPECT_EQ(t.lblCategoria->Caption(), "");
  EXPECT_TRUE(t.modelo.FocoCategoria);
}

TEST_F(ImportacaoXmlCategoriaTela, TheLookupButtonAndF3OfferTheCategoriesByDescriptionAndApplyTheChoice) {
  TelaImportacaoXml& t = Tela(ImportacaoXml::Geracao::V3);
  t.FormShow(&t);
  Escolhe(66);
  t.b_Pesquisa->Click();
  // rfind with position 0 tests for a prefix, so the list must start with these descriptions in
  // alphabetical order and may go on with others.
  EXPECT_EQ(oferecidas.rfind("Categoria antiga,Complemento,Complemento de devolução,Compra de gado,", 0), 0u)
      << oferecidas;
  EXPECT_EQ(t.edt_CategoriaEntrada->Value(), 66);
  EXPECT_EQ(t.modelo.FSeqCategoriaEntrada.AsInteger(), 66);
  EXPECT_EQ(t.lblCategoria->Caption(), "Complemento");
  // F3 in the edit opens the same lookup, once per key press; a cancel changes nothing.
  const int antes = dialogs->Count("TF_PesquisaGlobal5");
  Escolhe(0);
  int key = Qt::Key_F3;
  t.edt_CategoriaEntrada->OnKeyDown(t.edt_CategoriaEntrada, key, 0);
  EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal5"), antes + 1);
  EXPECT_EQ(t.edt_CategoriaEntrada->Value(), 66);
  // Another key must open nothing. The cancelling answer is still in place, so the count is what
  // would reveal a lookup opened by mistake.
  key = Qt::Key_F4;
  t.edt_CategoriaEntrada->OnKeyDown(t.edt_CategoriaEntrada, key, 0);
  EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal5"), antes + 1);
}

TEST_F(ImportacaoXmlCategoriaTela, TheEntryDateDecidesTheRulesAgainOnlyOnTheNfe400Screen) {
  InicioRegras(db::Value(hoje));
  const std::string hojeTexto = db::FormatDateTime("dd/mm/yyyy", hoje);
  const std::string ontem = db::FormatDateTime("dd/mm/yyyy", hoje - 1);

  TelaImportacaoXml& t = Tela(ImportacaoXml::Geracao::V3);
  t.FormShow(&t);
  EXPECT_FALSE(t.modelo.vImpostoEntradaAutomatico);  // no entry date at the show
  // Setting the text is enough; the rules are decided on the change itself, without leaving the
  // field.
  t.edt_Data->SetText(hojeTexto);
  EXPECT_TRUE(t.modelo.vImpostoEntradaAutomatico);
  EXPECT_TRUE(t.btnVisualizaRegrasImpostos->Visible());
  EXPECT_TRUE(t.modelo.lbPreenchimento_Visible);  // no category yet
  t.edt_Data->SetText(ontem);
  EXPECT_FALSE(t.modelo.vImpostoEntradaAutomatico);
  EXPECT_FALSE(t.btnVisualizaRegrasImpostos->Visible());
  // The pointer is cleared along with the form so that TearDown cannot free the same form twice
  // should creating the next one fail.
  ui::Free(tela);
  tela = nullptr;

  // The NF-e 3.10 screen decides at its show (here with the entry date already given), its load then
  // sets the columns, and it keeps that decision whatever date follows.
  TelaImportacaoXml& v2 = Tela(ImportacaoXml::Geracao::V2);
  // Given on the model before the show, because this generation takes its decision there and later
  // dates no longer alter it.
  v2.modelo.edt_Data = hojeTexto;
  v2.FormShow(&v2);
  ASSERT_TRUE(v2.modelo.vImpostoEntradaAutomatico);
  EXPECT_TRUE(v2.btnVisualizaRegrasImpostos->Visible());
  EXPECT_TRUE(v2.modelo.ColunasItens["CfopPara"].ReadOnly);
  v2.edt_Data->SetText(ontem);
  EXPECT_EQ(v2.modelo.edt_Data, ontem);
  EXPECT_TRUE(v2.modelo.vImpostoEntradaAutomatico);
  // Even an emptied date leaves the decision standing; the date still reaches the model, and only
  // the hint reflects it.
  v2.edt_Data->SetText("");
  EXPECT_TRUE(v2.modelo.vImpostoEntradaAutomatico);
  EXPECT_TRUE(v2.modelo.lbPreenchimento_Visible);
}

// The flag is set by hand so the test needs no failing mapping. Leaving the edit must then notice
// it and close the form, which the OnClose handler records.
TEST_F(ImportacaoXmlCategoriaTela, TheNfe310ScreenClosesWhenItsMappingAsksForIt) {
  TelaImportacaoXml& v2 = Tela(ImportacaoXml::Geracao::V2);
  v2.FormShow(&v2);
  bool fechou = false;
  v2.OnClose = [&](ui::Component*, ui::CloseAction&) { fechou = true; };
  v2.modelo.FechaTela = true;  // as a failed rule step of the mapping leaves it
  Digita(v2, 62);
  EXPECT_TRUE(fechou);
}

}  // namespace
}  // namespace nota_entrada_teste
