// The fiscal side of the import screens' item grid: the first-digit CFOP rule, the CFOP a row may
// take (rule, state of supplier and company, the interstate exception), the checks of the ICMS, IPI
// and PIS/COFINS situations on each screen, the rate columns the clerk may edit after a change, and
// the "% Redução" check, attended and unattended.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "database/Schema.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/Events.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace {

using nota_entrada_teste::ImportacaoXmlBase;
using compras::ImportacaoXml;
using G = ImportacaoXml::Geracao;

// Fixture for the fiscal checks of an item row. Modelo builds an import with one posted row,
// Escreve writes a field of it so that the model's own checks and change handling run during the
// write, and SomenteLeitura and Num read the outcome. The row stays the current one, so no helper
// has to position the table first.
class ImportacaoXmlSituacoes : public ImportacaoXmlBase {
public:
  // Company 1 in MS; supplier 10 of MS and carrier 11 of SP (found by their own CGC; their entities
  // carry other numbers); category 7 lets carriers serve MS from another state.
  void Dados() {
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'Frigorifico Talvo Ltda', 'MS')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) VALUES"
        " (100, 'Embalagens Pantanal', '99.999.999/0001-91', 1), (101, 'Transportes Paulista', '88888888000191', 1)");
    // The CGC values are the digits the tests pass as the emitter's CNPJ, so choosing
    // 37370370000137 or 33444555000199 chooses a supplier of MS or of SP.
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF) VALUES"
        " (10, 100, '37370370000137', 'Embalagens Pantanal', 'MS'),"
        " (11, 101, '33444555000199', 'Transportes Paulista', 'SP')");
    // TIPO_NATUREZA goes with the first digit of the entries: DE with 1, FE with 2, EI with 3.
    // 5102 is also DE but has OPERACAO 'S', so only the operation tells it from 1101; that is why
    // it is tried among the refused codes.
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES"
        " ('1101', 'Compra para industrialização', 'DE', 'E'), ('1353', 'Frete dentro do estado', 'DE', 'E'),"
        " ('2102', 'Compra de outro estado', 'FE', 'E'), ('2353', 'Frete de outro estado', 'FE', 'E'),"
        " ('3101', 'Compra do exterior', 'EI', 'E'), ('5102', 'Venda de mercadoria', 'DE', 'S')");
    // Matches the category 7 that TheCfopARowMayTake gives the model; the exception needs both
    // this row and the model's interstate flag.
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_EXCECAO_UF_CFOP (SEQUENCIAL_CATEGORIA_ENTRADA, UF) VALUES (7, 'MS')");
    // The tax type decides what a CT-e does with its rate: type 1 opens it, type 2 zeroes it. 020
    // and 070 are the codes that admit a reduction, while 000 has the same tax type and does not.
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO)"
        " VALUES ('000', 'Tributada integralmente', 1), ('020', 'Com redução de base', 1),"
        " ('070', 'Redução e ST', 1), ('040', 'Isenta', 2)");
    // 099 is registered, but for exits, so its refusal shows that the check looks at the operation
    // and not just at whether the code exists.
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO) VALUES ('050', 'Entrada tributada', 'E', 1), ('053', 'Entrada não tributada', 'E', 2),"
        " ('099', 'Saída', 'S', 1)");
    // Each code is one case of the rate choice: 50 has both pairs of rates, 51 only the cumulative
    // one, 70 and 98 have none and differ in tax type. 01 belongs to exits and must be refused on
    // an entry.
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO, ALIQ_PIS_NAO_CUMULATIVO, ALIQ_PIS_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO,"
        " ALIQ_COFINS_CUMULATIVO) VALUES ('50', 'Crédito não cumulativo', 'E', 1, 1.65, 0.65, 7.6, 3),"
        " ('51', 'Crédito cumulativo', 'E', 1, NULL, 0.65, NULL, 3), ('70', 'Sem crédito', 'E', 2, NULL, NULL, NULL, NULL),"
        " ('98', 'Outras', 'E', 1, NULL, NULL, NULL, NULL), ('01', 'Saída tributável', 'S', 1, 1.65, NULL, 7.6, NULL)");
  }

  // An import after its load, with one item row of that supplier's CFOP, ICMS 12 %, IPI 5 %,
  // PIS 0.5 %, COFINS 2 % and a net value of 100.
  std::unique_ptr<ImportacaoXml> Modelo(G g, const std::string& tipo, const std::string& cfopDe,
                                        const std::string& cnpj = "37370370000137") {
    auto m = std::make_unique<ImportacaoXml>(g, module_.Database1);
    m->CodigoEmpresa = 1;
    m->UfDestinatario = "MS";
    m->CNPJEmitente = cnpj;
    m->TipoDocumentoXML = tipo;
    m->nEspecie = tipo == "NFe" ? "NFE" : "CTE";
    // The number comes back as the prefix of several refusals, as in "6340 - ICMS inválido.".
    m->nNF = "6340";
    db::MemTable& t = m->RxMemoryData;
    t.Append();
    t.FieldByName("CfopDe").SetAsString(cfopDe);
    t.FieldByName("AliquotaIcms").SetAsFloat(12);
    t.FieldByName("AliquotaIPI").SetAsFloat(5);
    t.FieldByName("AliquotaPis").SetAsFloat(0.5);
    t.FieldByName("AliquotaCofins").SetAsFloat(2);
    // The PIS and COFINS bases are left unset on purpose: a situation fills an empty base from
    // this net value, and the tests tell a filled base (100) from an untouched one (0).
    t.FieldByName("ProdutoValorLiquido").SetAsFloat(100);
    t.Post();
    // Turned on last, so the row above is written unchecked and the checks start with the test's
    // own writes.
    m->Confere = true;
    return m;
  }

  // Writes a value to the row as the grid or a lookup does; false when the check refused it.
  static bool Escreve(ImportacaoXml& m, const char* campo, const std::string& valor) {
    // Only EAbort counts as a refusal. Another exception, such as the runtime_error of the 4.00
    // screen's operation check, passes through to the caller with the row still in edit, so a test
    // expecting one has to write the field itself.
    db::MemTable& t = m.RxMemoryData;
    t.Edit();
    try {
      t.FieldByName(campo).SetAsString(valor);
    } catch (const ui::EAbort&) {
      // Drops the pending edit, so the field shows its former value again and the next call can
      // start a new Edit.
      t.Cancel();
      return false;
    }
    t.Post();
    return true;
  }
  // A column with no entry in ColunasItens counts as editable, so false means either "opened" or
  // "never touched". A test that must tell the two apart has to look at the map itself.
  static bool SomenteLeitura(ImportacaoXml& m, const char* campo) {
    const auto i = m.ColunasItens.find(campo);
    return i != m.ColunasItens.end() && i->second.ReadOnly;
  }
  // "a,b," as {"a", "b"}.
  static std::vector<std::string> Lista(const std::string& texto) {
    // The comma ends an item rather than separating two: "1101,1353," gives 1101 (0 to 4) and 1353
    // (5 to 9), then no further comma is found. Text after the last comma is dropped, so "1101"
    // alone gives an empty list, and so does "".
    std::vector<std::string> r;
    size_t i = 0;
    for (size_t j; (j = texto.find(',', i)) != std::string::npos; i = j + 1) r.push_back(texto.substr(i, j - i));
    return r;
  }
  // A field that was never written reads as 0 here, which is what the cases with untouched bases
  // expect.
  static double Num(ImportacaoXml& m, const char* campo) { return m.RxMemoryData.FieldByName(campo).AsFloat(); }
};

// The supplier's exit digit is turned into the company's entry digit: 5 gives 1, 6 gives 2, 7
// gives 3. A CFOP beginning with 1 gives no rule, and a CT-e gets one on the 3.10 screen but not
// on the 4.00 one.
TEST_F(ImportacaoXmlSituacoes, CfopRuleFollowsTheFirstDigitOfTheSuppliersCfop) {
  const struct {
    G g;
    const char* tipo;
    const char* cfopDe;
    bool regra;
    // Searched for inside the rule's SQL with its quotes, so '1%' is matched as a whole pattern
    // and not as part of a longer one.
    const char* inicio;
  } casos[] = {
      {G::V3, "NFe", "5102", true, "'1%'"}, {G::V3, "NFe", "6102", true, "'2%'"}, {G::V3, "NFe", "7101", true, "'3%'"},
      {G::V3, "NFe", "1102", false, ""},    {G::V3, "CTe", "5353", false, ""},     {G::V2, "CTe", "5353", true, "'1%'"},
      {G::V2, "NFe", "6102", true, "'2%'"}, {G::V2, "NFe", "1102", false, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.g == G::V3 ? "4.00 " : "3.10 ") + c.tipo + " " + c.cfopDe);
    auto m = Modelo(c.g, c.tipo, c.cfopDe);
    // A marker in place of an earlier row's rule: if it is still there after the call,
    // montaRegraCFOP left the text alone.
    m->SQLRegraCFOPNFE = "anterior";
    m->montaRegraCFOP();
    EXPECT_EQ(m->ExisteRegraNFE, c.regra);
    if (c.regra)
      EXPECT_NE(m->SQLRegraCFOPNFE.find(c.inicio), std::string::npos) << m->SQLRegraCFOPNFE;
    else
      EXPECT_EQ(m->SQLRegraCFOPNFE, "anterior");  // no rule: the last one's list stays
  }
}

// A code can end in three ways: taken, refused because it is not in the list of admitted natures,
// or refused earlier because it contradicts the operation. The first digit wins over the states:
// 5102 from the SP supplier still takes 1101. Without a digit rule the states decide, so 1102 from
// that same supplier takes 2102 and refuses 1101.
TEST_F(ImportacaoXmlSituacoes, TheCfopARowMayTake) {
  const char* const kMs = "37370370000137";
  const char* const kSp = "33444555000199";
  const struct {
    const char* caso;
    G g;
    const char* tipo;
    const char* cfopDe;
    const char* cnpj;
    int interestadual;
    const char* aceitos;
    const char* recusados;
    // Refused before the list by the CFOP against the operation, with that ending.
    const char* operacao;
    // The last words of the operation message, which name the kind of entry that would have been
    // admitted.
    const char* fim;
  } casos[] = {
      {"5102 admits the entries beginning with 1", G::V3, "NFe", "5102", kSp, 0, "1101,1353,", "", "2102,3101,",
       "Dentro do Estado"},
      {"6102 with 2", G::V3, "NFe", "6102", kMs, 0, "2102,2353,", "", "1101,", "Fora do Estado"},
      {"7101 with 3", G::V3, "NFe", "7101", kMs, 0, "3101,", "", "1101,2102,", "em Exportação"},
      {"1102: the general list, supplier of the company's state", G::V3, "NFe", "1102", kMs, 0, "1101,1353,",
       "2102,3101,", "", ""},
      {"1102: the general list, supplier of another state", G::V3, "NFe", "1102", kSp, 0, "2102,", "1101,", "", ""},
      {"a CT-e of the 4.00 screen gets the general list", G::V3, "CTe", "5353", kSp, 0, "2353,", "", "1353,",
       "Fora do Estado"},
      {"the interstate exception lets every entry in", G::V3, "CTe", "5353", kSp, 1, "1353,2353,3101,", "5102,", "",
       ""},
      {"a CT-e of the 3.10 screen follows its first digit", G::V2, "CTe", "5353", kSp, 0, "1353,", "", "2353,",
       "Dentro do Estado"},
      {"the 3.10 screen knows no interstate exception", G::V2, "CTe", "1353", kSp, 1, "2353,", "1353,", "", ""},
      {"exit natures, unknown codes and a code carrying SQL are no entries", G::V3, "NFe", "1102", kMs, 0, "",
       "5102,1999,1101' OR '1'='1,", "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto m = Modelo(c.g, c.tipo, c.cfopDe, c.cnpj);
    m->UF = std::string(c.cnpj) == kSp ? "SP" : "MS";
    m->vPermiteTrasporteInterestadual = c.interestadual;
    // Set in each case, so the flag above alone switches the exception. With it at 0 the SP
    // carrier's 1353 is refused; with it at 1 the same code is taken.
    m->edt_CategoriaEntrada = 7;
    for (const std::string& cfop : Lista(c.aceitos)) EXPECT_TRUE(Escreve(*m, "CfopPara", cfop)) << cfop;
    for (const std::string& cfop : Lista(c.recusados)) {
      // Queued before the write, because the dialog is raised and answered while the field is
      // being set.
      messages->ExpectDlg("CFOP Inválido, ou não cadastrado!", ui::mtWarning, ui::mbOK);
      EXPECT_FALSE(Escreve(*m, "CfopPara", cfop)) << cfop;
    }
    for (const std::string& cfop : Lista(c.operacao)) {
      // The wording is shared by both screens; what differs is how it arrives. The 3.10 screen
      // shows it in a dialog and aborts, the 4.00 screen throws it with the document number in
      // front.
      const std::string texto = "O CFOP informado " + cfop +
                                " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada"
                                " para utilização " + c.fim + "! Por favor, verifique!";
      if (c.g == G::V2) {
        messages->ExpectDlg(texto, ui::mtWarning, ui::mbOK);
        EXPECT_FALSE(Escreve(*m, "CfopPara", cfop)) << cfop;
      } else {
        // The 4.00 screen raises: the grid shows the error and keeps the old value.
        m->RxMemoryData.Edit();
        // Written by hand because Escreve would neither catch this exception nor cancel the edit.
        try {
          m->RxMemoryData.FieldByName("CfopPara").SetAsString(cfop);
          ADD_FAILURE() << cfop << " was taken";
        } catch (const std::runtime_error& e) {
          EXPECT_EQ(e.what(), "6340 - " + texto);
        }
        // Returns the row to browse, which the next write in the loop starts from.
        m->RxMemoryData.Cancel();
      }
    }
    // Clearing the CFOP must pass under each rule, also straight after refusals, so the clerk can
    // always empty the cell.
    EXPECT_TRUE(Escreve(*m, "CfopPara", ""));
    // Checked per case, so a dialog that was expected but not shown is reported under the case it
    // belongs to.
    messages->VerifyDone();
  }
  // Until the load has finished nothing is checked.
  auto m = Modelo(G::V3, "NFe", "5102");
  // 9999 is not registered and fits no first-digit rule, so only the switched-off check can let it
  // through.
  m->Confere = false;
  EXPECT_TRUE(Escreve(*m, "CfopPara", "9999"));
}

// The CFOP lookup offers the natures the check takes (the 3.10 screen finds the supplier the same
// way for both; the 4.00 screen's lookup goes through the entity, whose number here is another).
TEST_F(ImportacaoXmlSituacoes, TheCfopLookupOffersWhatTheCheckTakes) {
  // The lists are compared whole, order included, so a nature too many fails as well as one
  // missing. In the last case the supplier is of MS, the company's own state, yet 6102 offers the
  // entries beginning with 2: the digit decides there too.
  const struct {
    const char* caso;
    G g;
    const char* tipo;
    const char* cfopDe;
    const char* cnpj;
    const char* oferecidas;
  } casos[] = {
      {"3.10 CT-e by its first digit", G::V2, "CTe", "5353", "33444555000199", "1101,1353,"},
      {"3.10 NF-e of a supplier of another state", G::V2, "NFe", "1102", "33444555000199", "2102,2353,"},
      {"3.10 NF-e of a supplier of the company's state", G::V2, "NFe", "1102", "37370370000137", "1101,1353,"},
      {"4.00 NF-e by its first digit", G::V3, "NFe", "6102", "37370370000137", "2102,2353,"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto m = Modelo(c.g, c.tipo, c.cfopDe, c.cnpj);
    std::string oferecidas;
    // Registered anew in each pass because it captures that pass's string by reference. It reads
    // the first field of each row the lookup would show and then cancels.
    dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& f) {
      auto* ds = static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
      for (ds->First(); !ds->Eof(); ds->Next()) oferecidas += ds->Fields(0).AsString() + ",";
      return ui::mrCancel;
    });
    // A cancelled lookup returns an empty text, so nothing is chosen for the row.
    EXPECT_EQ(m->pesquisaCampo(1), "");
    EXPECT_EQ(oferecidas, c.oferecidas);
    // The lookup works out the first-digit rule itself: 5353 and 6102 leave the flag on, 1102
    // leaves it off.
    EXPECT_TRUE(m->ExisteRegraNFE == (std::string(c.cfopDe) != "1102"));
    // The other half of the agreement: each code that was offered is now written to the row and
    // must pass the check.
    for (const std::string& cfop : Lista(oferecidas)) EXPECT_TRUE(Escreve(*m, "CfopPara", cfop)) << cfop;
  }
}

// Both screens refuse the same kinds of code but word it differently: the 3.10 screen puts the
// document number in front and uses a titled box, while the 4.00 screen omits the number and
// reports ICMS in an error dialog. The codes 099 and 01 are registered for exits and are refused
// like unknown ones.
TEST_F(ImportacaoXmlSituacoes, SituationChecksOfEachScreen) {
  const struct {
    const char* caso;
    G g;
    const char* campo;
    const char* valor;
    bool chega;              // the value reaches the row
    const char* mensagem;    // empty: none
    const char* titulo;      // a box with this title; empty: an error dialog
  } casos[] = {
      {"4.00: registered ICMS", G::V3, "IcmsPara", "000", true, "", ""},
      {"4.00: unregistered ICMS is refused after the error", G::V3, "IcmsPara", "999", false, "ICMS inválido.", ""},
      {"3.10: unregistered ICMS is refused", G::V2, "IcmsPara", "999", false, "6340 - ICMS inválido.", "ICMS"},
      {"3.10: an empty ICMS passes", G::V2, "IcmsPara", "", true, "", ""},
      {"4.00: registered IPI of entries", G::V3, "IpiPara", "050", true, "", ""},
      {"4.00: an IPI of exits is refused", G::V3, "IpiPara", "099", false, "IPI inválido.", "IPI"},
      {"3.10: unregistered IPI", G::V2, "IpiPara", "777", false, "6340 - IPI inválido.", "IPI"},
      {"4.00: unregistered PIS/COFINS", G::V3, "CofinsPara", "01", false, "PIS/Cofins inválido.", "PIS/Cofins"},
      {"3.10: unregistered PIS/COFINS", G::V2, "CofinsPara", "77", false, "6340 - PIS/Cofins inválido.",
       "PIS/Cofins"},
      {"3.10: registered PIS/COFINS", G::V2, "CofinsPara", "70", true, "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto m = Modelo(c.g, "NFe", "5102");
    if (*c.mensagem) {
      if (*c.titulo)
        messages->ExpectBox(c.mensagem, c.titulo);
      else
        messages->ExpectDlg(c.mensagem, ui::mtError, ui::mbOK);
    }
    EXPECT_EQ(Escreve(*m, c.campo, c.valor), c.chega);
    // After a refusal the field must be back to the empty value Modelo left, not hold the rejected
    // code.
    EXPECT_EQ(m->RxMemoryData.FieldByName(c.campo).AsString(), c.chega ? c.valor : "");
    messages->VerifyDone();
    // Until the load has finished any code is taken unchecked.
    m->Confere = false;
    // 999 is in none of the three tables, so it can pass only because the check is off.
    EXPECT_TRUE(Escreve(*m, c.campo, "999"));
  }
}

// Each block uses its own import, since the read-only marks live in the model and would carry over
// from one situation to the next.
TEST_F(ImportacaoXmlSituacoes, RateColumnsAfterASituationChange) {
  {
    SCOPED_TRACE("an NF-e keeps its rates, read-only");
    // 000 and 050 have tax type 1, which would open the rates of a CT-e; on an NF-e the document's
    // 12 % and 5 % stay and the columns are closed all the same.
    auto m = Modelo(G::V3, "NFe", "5102");
    ASSERT_TRUE(Escreve(*m, "IcmsPara", "000"));
    ASSERT_TRUE(Escreve(*m, "IpiPara", "050"));
    ASSERT_TRUE(Escreve(*m, "CofinsPara", "70"));
    EXPECT_EQ(Num(*m, "AliquotaIcms"), 12);
    EXPECT_EQ(Num(*m, "AliquotaIPI"), 5);
    for (const char* c : {"AliquotaIcms", "AliquotaIPI", "AliquotaPis", "AliquotaCofins"})
      EXPECT_TRUE(SomenteLeitura(*m, c)) << c;
  }
  {
    SCOPED_TRACE("the category's default PIS/COFINS rates stay editable on the 4.00 screen only");
    for (G g : {G::V3, G::V2}) {
      auto m = Modelo(g, "NFe", "5102");
      // Has to be set before the write, because the change of situation is what marks the columns.
      m->permiteAlterarAliqPISCOFINS = true;
      ASSERT_TRUE(Escreve(*m, "CofinsPara", "98"));
      EXPECT_EQ(SomenteLeitura(*m, "AliquotaPis"), g == G::V2);
      EXPECT_EQ(SomenteLeitura(*m, "AliquotaCofins"), g == G::V2);
    }
  }
  {
    SCOPED_TRACE("a CT-e: tax type 1 opens the rate, any other code zeroes it");
    auto m = Modelo(G::V3, "CTe", "5353", "33444555000199");
    ASSERT_TRUE(Escreve(*m, "IcmsPara", "000"));
    EXPECT_FALSE(SomenteLeitura(*m, "AliquotaIcms"));
    EXPECT_EQ(Num(*m, "AliquotaIcms"), 12);
    ASSERT_TRUE(Escreve(*m, "IcmsPara", "040"));
    EXPECT_TRUE(SomenteLeitura(*m, "AliquotaIcms"));
    EXPECT_EQ(Num(*m, "AliquotaIcms"), 0);
    // The previous code already zeroed the rate, so 12 is put back; otherwise the 0 expected after
    // clearing the code would prove nothing. ReadOnly concerns the grid column, so the field
    // itself can still be written here.
    m->RxMemoryData.Edit();
    m->RxMemoryData.FieldByName("AliquotaIcms").SetAsFloat(12);
    m->RxMemoryData.Post();
    ASSERT_TRUE(Escreve(*m, "IcmsPara", ""));
    EXPECT_EQ(Num(*m, "AliquotaIcms"), 0);

    ASSERT_TRUE(Escreve(*m, "IpiPara", "050"));
    EXPECT_FALSE(SomenteLeitura(*m, "AliquotaIPI"));
    // Going from tax type 1 to type 2 must close a column that the code before had opened, and
    // zero its rate.
    ASSERT_TRUE(Escreve(*m, "IpiPara", "053"));
    EXPECT_TRUE(SomenteLeitura(*m, "AliquotaIPI"));
    EXPECT_EQ(Num(*m, "AliquotaIPI"), 0);

    m->permiteAlterarAliqPISCOFINS = true;
    ASSERT_TRUE(Escreve(*m, "CofinsPara", "70"));
    EXPECT_EQ(Num(*m, "AliquotaPis"), 0);
    EXPECT_EQ(Num(*m, "AliquotaCofins"), 0);
    EXPECT_FALSE(SomenteLeitura(*m, "AliquotaPis"));  // zeroed, still editable by the category
    EXPECT_FALSE(SomenteLeitura(*m, "AliquotaCofins"));
  }
  {
    SCOPED_TRACE("the IPI change waits for the load, the ICMS change does not");
    auto m = Modelo(G::V3, "CTe", "5353", "33444555000199");
    m->Confere = false;
    ASSERT_TRUE(Escreve(*m, "IpiPara", "053"));
    EXPECT_EQ(Num(*m, "AliquotaIPI"), 5);
    // Looks at the map and not at SomenteLeitura, which would answer false for an opened column as
    // well as for one the change never reached.
    EXPECT_EQ(m->ColunasItens.count("AliquotaIPI"), 0u);
    // Same import, still not marked as loaded: the ICMS rate drops from 12 to 0 at once.
    ASSERT_TRUE(Escreve(*m, "IcmsPara", "040"));
    EXPECT_EQ(Num(*m, "AliquotaIcms"), 0);
  }
}

// The order of choice is the non-cumulative rate, then the cumulative one. With neither, tax type
// 1 keeps the row's 0.5 and 2, and another type sets 0. Code 50 has all four rates and must give
// 1.65 and 7.6, not 0.65 and 3.
TEST_F(ImportacaoXmlSituacoes, PisCofinsSituationGivesItsRatesAndBase) {
  const struct {
    const char* caso;
    G g;
    const char* codigo;
    double pis, cofins, basePis, baseCofins;
  } casos[] = {
      {"non-cumulative rates, empty bases take the net value", G::V3, "50", 1.65, 7.6, 100, 100},
      {"cumulative rates when no other", G::V3, "51", 0.65, 3, 100, 100},
      {"tax type 1 without rates keeps the row's, whose empty bases take the net value", G::V3, "98", 0.5, 2, 100,
       100},
      {"another type without rates gives 0, bases untouched", G::V3, "70", 0, 0, 0, 0},
      {"the 3.10 screen sets no rate", G::V2, "50", 0.5, 2, 0, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto m = Modelo(c.g, "NFe", "5102");
    ASSERT_TRUE(Escreve(*m, "CofinsPara", c.codigo));
    EXPECT_DOUBLE_EQ(Num(*m, "AliquotaPis"), c.pis);
    EXPECT_DOUBLE_EQ(Num(*m, "AliquotaCofins"), c.cofins);
    EXPECT_EQ(Num(*m, "BaseCalculoPIS"), c.basePis);
    EXPECT_EQ(Num(*m, "BaseCalculoCofins"), c.baseCofins);
  }
  // A base already given stays.
  auto m = Modelo(G::V3, "NFe", "5102");
  // Only one base is given, so the two are seen to be filled separately: PIS keeps its 80 while
  // the empty COFINS base takes the net value of 100.
  m->RxMemoryData.Edit();
  m->RxMemoryData.FieldByName("BaseCalculoPIS").SetAsFloat(80);
  m->RxMemoryData.Post();
  ASSERT_TRUE(Escreve(*m, "CofinsPara", "50"));
  EXPECT_EQ(Num(*m, "BaseCalculoPIS"), 80);
  EXPECT_EQ(Num(*m, "BaseCalculoCofins"), 100);
}

// The check depends on the row's ICMS situation, and an empty one is refused like 000. An empty
// text passes even with 000, since no reduction is being given.
TEST_F(ImportacaoXmlSituacoes, ReductionOnlyForTheReducedSituations) {
  const char* const kMensagem = "Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!";
  const struct {
    const char* icms;
    const char* texto;
    bool aceito;
  } casos[] = {{"020", "33,33", true}, {"070", "10", true}, {"000", "10", false},
               {"", "10", false},      {"000", "", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.icms) + " / " + c.texto);
    auto m = Modelo(G::V3, "NFe", "5102");
    ASSERT_TRUE(Escreve(*m, "IcmsPara", c.icms));
    m->RxMemoryData.Edit();
    // An earlier value that shows what the check does to the field: an accepted text leaves the 5,
    // as the check does not store what was typed, and a refused one clears it to null.
    m->RxMemoryData.FieldByName("ReducaoIcms").SetAsFloat(5);
    if (c.aceito) {
      EXPECT_NO_THROW(m->ReducaoIcmsValidate(c.texto));
      EXPECT_EQ(Num(*m, "ReducaoIcms"), 5);
      continue;
    }
    messages->ExpectDlg(kMensagem, ui::mtError, ui::mbOK);
    EXPECT_THROW(m->ReducaoIcmsValidate(c.texto), ui::EAbort);
    EXPECT_TRUE(m->RxMemoryData.FieldByName("ReducaoIcms").IsNull());
    // The refusal also points the grid at the column to correct, the ICMS situation.
    EXPECT_EQ(m->ColunaItensFocada, "IcmsPara");
    messages->VerifyDone();
  }
  // Unattended there is nobody to tell: the refusal is an error for the caller, no dialog.
  auto m = Modelo(G::V3, "CTe", "5353");
  ASSERT_TRUE(Escreve(*m, "IcmsPara", "000"));
  // Counted after the situation has been written, so the comparison at the end covers the
  // reduction check alone.
  const size_t mostradas = messages->Shown().size();
  // The check takes its unattended path while this object exists, here until the end of the test.
  // It must not be created earlier, or the attended cases above would no longer show their dialog.
  compras::ContextoImportacaoAutomatica automatica;
  // EAbort is caught first so that a silent abort is told apart from an error with a text: an
  // unattended caller needs the message to report the refusal.
  try {
    m->ReducaoIcmsValidate("10");
    ADD_FAILURE() << "accepted";
  } catch (const ui::EAbort&) {
    ADD_FAILURE() << "silent abort";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), kMensagem);
  }
  EXPECT_EQ(messages->Shown().size(), mostradas);
}

// On the screen: the refused "% Redução" never reaches the row and the clerk lands on ICMS PARA.
TEST_F(ImportacaoXmlSituacoes, TheReductionColumnSendsTheClerkToTheIcmsSituation) {
  auto* f = ui::Form::Create<compras::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(app.get());
  ImportacaoXml& m = f->modelo;
  m.TipoDocumentoXML = "NFe";
  m.RxMemoryData.Append();
  m.RxMemoryData.FieldByName("CfopDe").SetAsString("5102");
  m.RxMemoryData.FieldByName("IcmsPara").SetAsString("000");
  m.RxMemoryData.Post();
  // The row is filled by hand in place of a load, so the checks are turned on only once it is
  // posted.
  m.Confere = true;
  ui::GridBandedTableView* g = f->cxGrid1DBBandedTableView1;
  ui::GridColumn* reducao = g->ColumnByFieldName("ReducaoIcms");
  ASSERT_NE(reducao, nullptr);
  g->SetFocusedColumnIndex(reducao->Index());
  messages->ExpectDlg("Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!", ui::mtError,
                      ui::mbOK);
  // The abort must come out of the cell entry itself; that is what keeps the typed 10 from being
  // stored in the row.
  EXPECT_THROW(g->SetFocusedCellText("10"), ui::EAbort);
  EXPECT_TRUE(m.RxMemoryData.FieldByName("ReducaoIcms").IsNull());
  EXPECT_EQ(g->FocusedColumn()->FieldName(), "IcmsPara");
  // With a reduced situation the same text is taken.
  m.RxMemoryData.FieldByName("IcmsPara").SetAsString("020");
  m.RxMemoryData.Post();
  // The refusal moved the focus to the ICMS situation, so the reduction column has to be focused
  // again or the 10 would be typed into the wrong cell.
  g->SetFocusedColumnIndex(reducao->Index());
  g->SetFocusedCellText("10");
  EXPECT_EQ(m.RxMemoryData.FieldByName("ReducaoIcms").AsFloat(), 10);
  m.RxMemoryData.Post();
  ui::Free(f);
}

}  // namespace
