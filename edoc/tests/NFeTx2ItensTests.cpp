// The item blocks and the payment parts of the NF-e document text, on the
// complete fixture note, and the technical-note dates they depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_NFeTx2Monta.h"
#include "edoc/U_eDoc_NFeTx2Partes.h"
#include "edoc/U_eDoc_Tx2.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "edoc/tests/NFeTx2Fixture.h"
#include "platform/ui/Events.h"

namespace edoc::test {
namespace {

using Linhas = std::vector<std::string>;

// Gives each test the complete fixture note and helpers to build parts of its text. The tests
// change rows by SQL and build again. In that SQL the note is 500, and its items 501, 502 and 503
// are the blocks at positions 1, 2 and 3.
class NFeTx2ItensTests : public BaseEdocTeste {
protected:
  void SetUp() override {
    BaseEdocTeste::SetUp();
    InsereNotaCompleta([this](const std::string& s) { Sql(s); });
    // These cases need no technical responsible's hash.
    Sql("UPDATE TALVO_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 0");
  }
  // The context keeps a pointer to opcoes_, so an option set on the fixture, such as the log
  // callback, is visible to a context made earlier or later. The environment stands here twice, as
  // a code and as text; a change to one needs the same change to the other.
  ContextoTx2NFe Contexto(bool servico = false) {
    ContextoTx2NFe c;
    c.id_nota = kNotaCompleta;
    c.empresa = 1;
    c.ambiente = "H";
    c.ambienteTexto = "Homologação";
    c.servico = servico;
    c.opcoes = &opcoes_;
    return c;
  }
  // The lines of one item block, by its position.
  Linhas Item(const Linhas& texto, int posicao) {
    auto it = texto.begin();
    // Positions count from 1. The first search starts at the beginning; each later one starts one
    // line after the marker just found, as it would otherwise find the same marker again. For
    // position 2 the loop runs twice and stops at the second INCLUIRITEM.
    for (int i = 0; i < posicao; ++i) it = std::find(it + (i ? 1 : 0), texto.end(), "INCLUIRITEM");
    auto fim = std::find(it, texto.end(), "SALVARITEM");
    // The closing line belongs to the block, hence the + 1. A block without SALVARITEM runs to the
    // end of the text, where adding 1 would step past the end.
    return Linhas(it, fim == texto.end() ? fim : fim + 1);
  }
  // Compares the whole line, key and value. It suits lines that must be there; for a key that must
  // be absent TemChave is the stricter check, because it finds the key with whatever value.
  static bool Tem(const Linhas& l, const std::string& linha) { return std::find(l.begin(), l.end(), linha) != l.end(); }
  static bool TemChave(const Linhas& l, const std::string& chave) {
    std::string v;
    return ValorTx2(l, chave, v);
  }
  static Linhas Entre(const Linhas& l, const std::string& de, const std::string& ate) {
    // Takes the first opening line and the first closing line after it, both included. If either
    // is missing the result is empty, so a comparison with an expected part fails cleanly. Where a
    // part occurs several times, only the first is returned.
    auto a = std::find(l.begin(), l.end(), de);
    auto b = std::find(a, l.end(), ate);
    return a == l.end() || b == l.end() ? Linhas{} : Linhas(a, b + 1);
  }
  // Reads the rows anew at each call, which is why a test can change the database between two
  // calls and compare the results.
  Linhas Itens(bool servico = false) {
    Linhas l;
    MontaItensNFe(l, Contexto(servico));
    return l;
  }
  // The text comes by value, so the caller's lines stay untouched. What is passed in stands for
  // the header already written: its indIntermed_B25c line decides whether the intermediary's part
  // follows.
  Linhas Pagamentos(Linhas texto, bool servico = false) {
    MontaPagamentosNFe(texto, Contexto(servico));
    return texto;
  }

  // A member and not a local of Contexto, because the context holds only its address and needs it
  // to live through the build.
  OpcoesTx2NFe opcoes_;
};

TEST_F(NFeTx2ItensTests, IndirectExportSharesTheQuantityOverTheContainersWithTheDrawbackInEachPart) {
  const Linhas item = Item(Itens(), 2);
  const std::string k1 = ChaveEntrada(701), k2 = ChaveEntrada(702), k3 = ChaveEntrada(703);
  // Each container has its own detExport, and the drawback act is repeated in each. The shares add
  // up to the full quantity: 10 over 3 gives 3.3333 three times, and the first takes the remaining
  // 0.0001, so 3.3334 + 3.3333 + 3.3333 is 10.0000.
  const Linhas esperado = {"INCLUIRPARTE=detExport", "nDraw_I51=20230001234", "INCLUIRPARTE=ExportInd",
                           "NRE_I53=201234567801", "CHNFE_I54=" + k1, "QEXPORT_I55=3.3334", "SALVARPARTE=ExportInd",
                           "SALVARPARTE=detExport", "INCLUIRPARTE=detExport", "nDraw_I51=20230001234",
                           "INCLUIRPARTE=ExportInd", "NRE_I53=000000000000", "CHNFE_I54=" + k2,
                           "QEXPORT_I55=3.3333", "SALVARPARTE=ExportInd", "SALVARPARTE=detExport",
                           "INCLUIRPARTE=detExport", "nDraw_I51=20230001234", "INCLUIRPARTE=ExportInd",
                           "NRE_I53=201234567803", "CHNFE_I54=" + k3, "QEXPORT_I55=3.3333", "SALVARPARTE=ExportInd",
                           "SALVARPARTE=detExport", "SALVARITEM"};
  // Guards the subtraction below, which would go before the start of a block shorter than the
  // expected lines.
  ASSERT_GE(item.size(), esperado.size());
  // Compares the tail of the block, so the export parts have to be the last thing before
  // SALVARITEM, with nothing between them.
  EXPECT_EQ(Linhas(item.end() - static_cast<long>(esperado.size()), item.end()), esperado);

  // Without containers the drawback act stands alone; without either, nothing.
  Sql("DELETE FROM TALVO_VEN.CONTAINER_EXPORT_INDIRETA");
  EXPECT_EQ(Entre(Item(Itens(), 2), "INCLUIRPARTE=detExport", "SALVARPARTE=detExport"),
            (Linhas{"INCLUIRPARTE=detExport", "nDraw_I51=20230001234", "SALVARPARTE=detExport"}));
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET NUMERO_DRAWNBACK = NULL");
  EXPECT_FALSE(Tem(Item(Itens(), 2), "INCLUIRPARTE=detExport"));
  // A drawback number the note's own item row holds is not the act: it comes from the order.
  Sql("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET NUMERO_DRAWBACK = '99999999999' WHERE ID_ITEM_NOTA_FISCAL = 502");
  EXPECT_FALSE(Tem(Item(Itens(), 2), "INCLUIRPARTE=detExport"));
  // The service-note item's act comes first.
  Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO,"
      " NUMERO_DRAWNBACK) VALUES (901, 50, 'P2', '20240000777')");
  // The order's act is put back with a number of its own, so the result tells which source was
  // used: 20240000777 from the service-note item and not 20230001234.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET NUMERO_DRAWNBACK = '20230001234'");
  Sql("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET SEQUENCIAL_ITEM_NOTA_SERVICO = 901 WHERE ID_ITEM_NOTA_FISCAL = 502");
  EXPECT_EQ(Entre(Item(Itens(), 2), "INCLUIRPARTE=detExport", "SALVARPARTE=detExport"),
            (Linhas{"INCLUIRPARTE=detExport", "nDraw_I51=20240000777", "SALVARPARTE=detExport"}));
}

// The export lines name the notes the goods came in (indirect export) or went out (batch export)
// by: a stand-alone note's through its service-note item, a billed order's through the order item.
TEST_F(NFeTx2ItensTests, ExportLinesOfAStandAloneNoteOrABilledOrderNameTheirNotes) {
  // The containers and the order's act are removed so that a detExport part can come only from the
  // two export tables filled below.
  Sql("DELETE FROM TALVO_VEN.CONTAINER_EXPORT_INDIRETA");
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET NUMERO_DRAWNBACK = NULL");
  Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO)"
      " VALUES (901, 50, 'P2')");
  // This link leads from the note's item to service-note item 901, and through it to the export
  // rows of the stand-alone case.
  Sql("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET SEQUENCIAL_ITEM_NOTA_SERVICO = 901 WHERE ID_ITEM_NOTA_FISCAL = 502");
  // A formation-lot outgoing note of the batch export, with its own NF-e.
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE) VALUES (51, 1, 1300, '1')");
  Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO)"
      " VALUES (510, 1, 51, '" + ChaveEntrada(1300) + "')");
  // Each row names both an entry note and outgoing note 51, so the order category and not the data
  // decides which key is sent. The first registration has 16 digits, of which the text is expected
  // to carry the first twelve; the second is missing and gives no NRE_I53 line.
  Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_ITEM_NOTA_SERVICO,"
      " SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_SAIDA, QUANTIDADE_EXPORTADA, NUMERO_RE)"
      " VALUES (1, 901, 31, 51, 6.5, '2012345678901234'), (2, 901, 32, 51, 3.5, NULL)");
  // The same arrangement on the side of the order: entry note 33 and outgoing note 51 in one row,
  // with the whole quantity of 10.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
      " SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_SAIDA, QUANTIDADE_EXPORTADA, NUMERO_RE)"
      " VALUES (1, 601, 60, 33, 51, 10, '209876543210')");
  // Sets the origin of the note and the kind of export, then returns the export lines of item 2.
  // An empty origin is written as NULL. Exactly one of the category's two switches is on after
  // each call, so the calls do not depend on their order.
  const auto parte = [&](const std::string& origem, bool lote) {
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ORIGEM = " + (origem.empty() ? std::string("NULL") : "'" + origem + "'") +
        " WHERE ID_NOTA_FISCAL = 500");
    Sql(std::string("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_INDIRETA = ") + (lote ? "0" : "1") +
        ", VENDA_EXPORTACAO_LOTE = " + (lote ? "1" : "0") + " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 9");
    const Linhas item = Item(Itens(), 2);
    const auto a = std::find(item.begin(), item.end(), "INCLUIRPARTE=detExport");
    // Searched from the end, to reach the last closing line when the item has several parts; Entre
    // would stop at the first. The base() of a reverse iterator points one past the line it found,
    // so the range returned includes that line.
    const auto b = std::find(item.rbegin(), item.rend(), "SALVARPARTE=detExport");
    return a == item.end() || b == item.rend() ? Linhas{} : Linhas(a, b.base());
  };
  // The expected lines of one part. An empty registration leaves its line out, since an NRE_I53
  // line without a value would not match.
  const auto linha = [](const std::string& re, const std::string& chave, const std::string& qtde) {
    Linhas l{"INCLUIRPARTE=detExport", "INCLUIRPARTE=ExportInd"};
    if (!re.empty()) l.push_back("NRE_I53=" + re);  // a line without a registration has no key
    for (const std::string& k : {"CHNFE_I54=" + chave, "QEXPORT_I55=" + qtde, std::string("SALVARPARTE=ExportInd"),
                                 std::string("SALVARPARTE=detExport")})
      l.push_back(k);
    return l;
  };
  const auto junta = [](Linhas a, const Linhas& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Origin 'A' is expected to follow ITEM_NOTA_EXPORTACAO, with two rows and so two parts, and
  // origin 'F' to follow ITEM_PEDIDO_EXPORTACAO, with one. The rows of both tables are present in
  // all the calls.
  EXPECT_EQ(parte("A", false), junta(linha("201234567890", ChaveEntrada(701), "6.5000"),
                                     linha("", ChaveEntrada(702), "3.5000")))
      << "stand-alone, indirect export: the entry notes";
  EXPECT_EQ(parte("A", true), junta(linha("201234567890", ChaveEntrada(1300), "6.5000"),
                                    linha("", ChaveEntrada(1300), "3.5000")))
      << "stand-alone, batch export: the outgoing notes";
  EXPECT_EQ(parte("F", false), linha("209876543210", ChaveEntrada(703), "10.0000")) << "billed order, indirect";
  EXPECT_EQ(parte("F", true), linha("209876543210", ChaveEntrada(1300), "10.0000")) << "billed order, batch";
  // The rows of both tables are still there: without an origin neither is used.
  EXPECT_TRUE(parte("", false).empty()) << "a note of no origin has no export lines";
}

// Each case changes some columns of the fixture note, builds the items and checks the lines that
// the change touches. A case checks only what it lists, so a line it does not mention can change
// unnoticed.
TEST_F(NFeTx2ItensTests, ItemValueRules) {
  struct Caso {
    const char* nome;
    // Run in the order given, before the build. An empty list tests the fixture as it stands.
    std::vector<std::string> sql;
    int item;
    // Whole lines, so the number of decimals counts: "PICMS_N16=12.0000" does not match a line
    // ending in 12.00.
    Linhas presentes;
    // Keys alone, without "=" and value: the key must not occur with any value at all.
    std::vector<std::string> ausentes;
  };
  // Values worth tracing: the poverty fund comes off rate and value, 12 - 2 = 10.0000 and 24.00 -
  // 4.00 = 20.00; for substitution, 14 - 2 = 12.0000 and 12.40 - 5.20 = 7.20. A gross value of 2.5
  // * 10.007 = 25.0175 goes as 25.02, where cutting would give 25.01. For boxes, 10 KG at 2.5 per
  // box are 4.0000 boxes, and 200.00 over 4 is 50.00 each; at 6 per box, 10 / 6 is sent as 1.6667.
  const std::vector<Caso> casos = {
      {"taxed item", {}, 1,
       {"NITEM_H02=1", "CEAN_I03=7891000315507", "QCOM_I10=10.0000", "VPROD_I11=200.00", "ORIG_N11=0",
        "CST_N12=00", "MODBC_N13=3", "VBC_N15=200.00", "PICMS_N16=12.0000", "VICMS_N17=24.00", "CENQ_O06=999",
        "CST_O09=53", "VPIS_Q09=3.30", "VCOFINS_S11=15.20", "INFADPROD_V01=Lote 7 abate 01/12", "XPED_I60=PC-998877",
        "NITEMPED_I61=000003"},
       {"VBC_O10", "CSOSN_N12A"}},
      {"a unit not stated by the box gives its commercial DUN-14 before the EAN",
       {"UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET DUN14_COMERCIAL = '17891000315504' WHERE ID_ITEM_NOTA_FISCAL = 501"}, 1,
       {"CEAN_I03=17891000315504", "CEANTRIB_I12=7891000315507"},
       {}},
      {"no EAN: SEM GTIN; no client order item: the position", {}, 2,
       {"CEAN_I03=SEM GTIN", "CEANTRIB_I12=SEM GTIN", "NITEMPED_I61=000002", "CST_N12=41"},
       {"XPED_I60", "VBC_N15", "VPIS_Q09"}},
      {"a quantity is rounded to its four decimals, not cut",
       {"UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET QUANTIDADE = 12.34567 WHERE ID_ITEM_NOTA_FISCAL = 501"}, 1,
       {"QCOM_I10=12.3457", "QTRIB_I14=12.3457"},
       {}},
      {"a return of value only sends no quantity",
       {"UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET TIPO_DEVOLUCAO = 'V' WHERE ID_ITEM_NOTA_FISCAL = 501"}, 1,
       {"QCOM_I10=0", "QTRIB_I14=0", "VPROD_I11=200.00"},
       {}},
      {"a stand-alone note with a discount sends the gross value",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET ORIGEM = 'A' WHERE ID_NOTA_FISCAL = 500",
        "UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET VALOR_TOTAL = 190, VALOR_DESCONTO = 10 WHERE ID_ITEM_NOTA_FISCAL = 501"},
       1,
       {"VPROD_I11=200.00", "VDESC_I17=10.00"},
       {}},
      {"a stand-alone note's gross value with a discount is rounded to its cents, not cut",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET ORIGEM = 'A' WHERE ID_NOTA_FISCAL = 500",
        "UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET QUANTIDADE = 2.5, VALOR_UNITARIO = 10.007, VALOR_TOTAL = 24, "
        "VALOR_DESCONTO = 1.02 WHERE ID_ITEM_NOTA_FISCAL = 501"},
       1,
       {"VPROD_I11=25.02", "VDESC_I17=1.02"},
       {}},
      {"billed note keeps the item's total",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET ORIGEM = 'F' WHERE ID_NOTA_FISCAL = 500",
        "UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET VALOR_TOTAL = 190, VALOR_DESCONTO = 10 WHERE ID_ITEM_NOTA_FISCAL = 501"},
       1,
       {"VPROD_I11=190.00"},
       {}},
      {"simple national: CSOSN, origin 0, no CST",
       {"UPDATE TALVO_FIS.EMPRESA SET REGIME_TRIBUTARIO = 1",
        "UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CODIGO_SITUACAO_TRIBUTARIA = '101', ALIQUOTA_ICMS = 2.5, "
        "VALOR_ICMS = 5 WHERE ID_ITEM_NOTA_FISCAL = 501"},
       1,
       {"ORIG_N11=0", "CSOSN_N12A=101", "PCREDSN_N29=2.5000", "VCREDICMSSN_N30=5.00"},
       {"CST_N12", "VBC_N15"}},
      {"simple national 900: the base goes with its modality",
       {"UPDATE TALVO_FIS.EMPRESA SET REGIME_TRIBUTARIO = 1",
        "UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CODIGO_SITUACAO_TRIBUTARIA = '900' WHERE ID_ITEM_NOTA_FISCAL = 501"},
       1,
       {"CSOSN_N12A=900", "MODBC_N13=3", "VBC_N15=200.00", "PICMS_N16=12.0000"},
       {"CST_N12"}},
      {"FCP comes off the ICMS rate and value",
       {"UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET PERC_FCP = 2, VALOR_FCP = 4 WHERE ID_ITEM_NOTA_FISCAL = 501"}, 1,
       {"PICMS_N16=10.0000", "VICMS_N17=20.00", "PFCP_N17B=2.0000", "VFCP_N17C=4.00", "INDTOT_I17B=1"},
       {}},
      {"the FCP base is the item's own, not the ICMS base",
       {"UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CODIGO_SITUACAO_TRIBUTARIA = '020', PERC_FCP = 2, VALOR_FCP = 3,"
        " BASE_FCP = 150 WHERE ID_ITEM_NOTA_FISCAL = 501"},
       1,
       {"VBC_N15=200.00", "VBCFCP_N17A=150.00", "VFCP_N17C=3.00"},
       {}},
      {"tax substitution: the ST rate and value less its poverty fund, which has its own group",
       {"UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CODIGO_SITUACAO_TRIBUTARIA = '010', MODALIDADE_ICMS_ST = 4, "
        "MARGEM_LUCRO = 30, BASE_CALCULO_ST = 260, ALIQUOTA_ICMS_ST = 14, VALOR_ICMS_ST = 12.4, BASE_FCPST = 260, "
        "PERC_FCPST = 2, VALOR_FCPST = 5.2 WHERE ID_ITEM_NOTA_FISCAL = 501"},
       1,
       {"MODBCST_N18=4", "PMVAST_N19=30.0000", "VBCST_N21=260.00", "PICMSST_N22=12.0000", "VICMSST_N23=7.20",
        "VBCFCPST_N23A=260.00", "PFCPST_N23B=2.0000", "VFCPST_N23D=5.20"},
       {"PREDBCST_N20"}},
      {"the reduction of the ST base where the layout has it",
       {"UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CODIGO_SITUACAO_TRIBUTARIA = '070', ALIQUOTA_REDUCAO_ST = 33.33, "
        "BASE_CALCULO_ST = 100, ALIQUOTA_ICMS_ST = 12, VALOR_ICMS_ST = 1 WHERE ID_ITEM_NOTA_FISCAL = 501"},
       1,
       {"PREDBCST_N20=33.33"},
       {"VBCFCPST_N23A"}},
      {"retained before: the retained ST and its fund, the substitute's ICMS",
       {"UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET BASE_CALCULO_ICMS_ST_RETIDO = 90, VALOR_ICMS_ST_RETIDO = 8.1, "
        "ALIQUOTA_ICMS_ST_CF = 19, VALOR_ICMS_SUBSTITUTO = 9, BASE_FCPSTRET = 90, PERC_FCPSTRET = 2, "
        "VALOR_FCPSTRET = 1.8 WHERE ID_ITEM_NOTA_FISCAL = 503"},
       3,
       {"VBCSTRET_N26=90.00", "PST_N26A=19.0000", "VICMSSUBSTITUTO_N26B=9.00", "VICMSSTRET_N27=8.10",
        "VBCFCPSTRET_N27A=90.00", "PFCPSTRET_N27B=2.0000", "VFCPSTRET_N27D=1.80", "VBCSTDEST_N31=0.00",
        "VICMSSTDEST_N32=0.00"},
       {}},
      {"retained before and repassed: the destination state's ST base and value",
       {"UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET BASE_CALCULO_ICMS_ST_RETIDO = 90, VALOR_ICMS_ST_RETIDO = 8.1, "
        "BASE_CALCULO_ST = 95, VALOR_ICMS_ST = 11.4 WHERE ID_ITEM_NOTA_FISCAL = 503"},
       3,
       {"VBCSTRET_N26=90.00", "VICMSSTRET_N27=8.10", "VBCSTDEST_N31=95.00", "VICMSSTDEST_N32=11.40"},
       {}},
      {"deferral with a reduced base: its benefit code",
       {"UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CODIGO_SITUACAO_TRIBUTARIA = '051', ALIQUOTA_REDUCAO = 33.33, "
        "ICMS_DIFERIDO = 100, VALOR_ICMS_OPERACAO = 16, VALOR_ICMS_DIFERIDO = 16, BASE_CALCULO_ICMS = 0, "
        "VALOR_ICMS = 0, CODIGO_AJUSTE_APURACAO_DF = 'MS810001' WHERE ID_ITEM_NOTA_FISCAL = 501"},
       1,
       {"CST_N12=51", "PREDBC_N14=33.33", "CBENEFRBC_N14A=MS810001", "PDIF_N16B=100.0000"},
       {}},
      {"no benefit code without the base reduction, without a code, or before technical note 2019.001",
       {"UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CODIGO_SITUACAO_TRIBUTARIA = '051', ICMS_DIFERIDO = 100, "
        "CODIGO_AJUSTE_APURACAO_DF = 'MS810001' WHERE ID_ITEM_NOTA_FISCAL = 501",
        "UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CODIGO_SITUACAO_TRIBUTARIA = '051', ALIQUOTA_REDUCAO = 33.33, "
        "ICMS_DIFERIDO = 100 WHERE ID_ITEM_NOTA_FISCAL = 502"},
       0,
       {},
       {"CBENEFRBC_N14A"}},
      {"the benefit code waits for technical note 2019.001",
       {"DELETE FROM TALVO_PDV.NOTA_TECNICA_VIGENCIA WHERE CODIGO_NOTA_TECNICA = '2019.001'",
        "UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CODIGO_SITUACAO_TRIBUTARIA = '051', ALIQUOTA_REDUCAO = 33.33, "
        "ICMS_DIFERIDO = 100, CODIGO_AJUSTE_APURACAO_DF = 'MS810001' WHERE ID_ITEM_NOTA_FISCAL = 501"},
       1,
       {"PREDBC_N14=33.33"},
       {"CBENEFRBC_N14A"}},
      {"monophasic fuel ICMS",
       {"UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CODIGO_SITUACAO_TRIBUTARIA = '015', TRIBUTACAO_MONOFASICA = 1, "
        "BASE_CALCULO_ICMS_MONOFASICA = 100, ALIQUOTA_ICMS_MONOFASICA = 1.2, VALOR_ICMS_MONOFASICA = 120, "
        "QBCMONORETEN = 100, ADREMICMSRETEN = 0.3, VICMSMONORETEN = 30 WHERE ID_ITEM_NOTA_FISCAL = 503"},
       3,
       {"CST_N12=15", "QBCMONO_N37A=100.0000", "ADREMICMS_N38=1.2000", "VICMSMONO_N39=120.00",
        "QBCMONORETEN_N39A=100.0000", "ADREMICMSRETEN_N40=0.3000", "VICMSMONORETEN_N41=30.00"},
       {"MODBC_N13", "VBC_N15", "VBCSTRET_N26"}},
      {"import tax",
       {"UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET BASE_CALCULO_IMPORTACAO = 200, VALOR_IMPOSTO_IMPORTACAO = 28, "
        "DESPESAS_ADUANEIRAS = 3.5, IOF = 0.4 WHERE ID_ITEM_NOTA_FISCAL = 501"},
       1,
       {"VBC_P02=200.00", "VDESPADU_P03=3.50", "VII_P04=28.00", "VIOF_P05=0.40"},
       {}},
      {"no import tax group without the tax",
       {"UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET BASE_CALCULO_IMPORTACAO = 200, VALOR_IMPOSTO_IMPORTACAO = 0 "
        "WHERE ID_ITEM_NOTA_FISCAL = 501"},
       1,
       {},
       {"VBC_P02", "VII_P04"}},
      {"the destination's share of an interstate sale to a final consumer",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET UF_DEST = 'SP', INSCRICAO_ESTADUAL_DEST = NULL, "
        "IDENTIFICACAO_IE_DESTINATARIO = 9 WHERE ID_NOTA_FISCAL = 500",
        "UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET BASE_CALCULO_ICMS_UF_DESTINO = 200, PERCENTUAL_COMBATE_POBREZA = 2, "
        "ALIQ_ICMS_INTERNA_UF_DESTINO = 18, ALIQUOTA_ICMS_INTER = 12, PERCENTUAL_ICMS_INTER_PART = 100, "
        "VALOR_COMBATE_POBREZA = 4, VALOR_ICMS_INTER_UF_DESTINO = 12, VALOR_ICMS_INTER_UF_REM = 0 "
        "WHERE ID_ITEM_NOTA_FISCAL = 501"},
       1,
       {"VBCUFDEST_NA03=200.00", "VBCFCPUFDEST_NA04=200.00", "PFCPUFDEST_NA05=2.0000", "PICMSUFDEST_NA07=18.0000",
        "PICMSINTER_NA09=12.00", "PICMSINTERPART_NA11=100.0000", "VFCPUFDEST_NA13=4.00", "VICMSUFDEST_NA15=12.00",
        "VICMSUFREMET_NA17=0.00"},
       {}},
      {"no destination's share to an interstate recipient with a registration; without fund no fund base",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET UF_DEST = 'SP' WHERE ID_NOTA_FISCAL = 500",
        "UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET BASE_CALCULO_ICMS_UF_DESTINO = 200, ALIQ_ICMS_INTERNA_UF_DESTINO = 18, "
        "VALOR_ICMS_INTER_UF_DESTINO = 12 WHERE ID_ITEM_NOTA_FISCAL = 501"},
       1,
       {},
       {"VBCUFDEST_NA03", "VICMSUFDEST_NA15"}},
      {"a return: the share returned and its IPI; the client's code before the description; RECOPI",
       {"UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET PERC_MERCADORIA_DEVOLVIDA = 50, VALOR_IPI_DEVOLVIDO = 7.25, "
        "PEDIDO_CLIENTE_ITEM_PRODUTO = ' TR-88 ', NUMERO_RECOPI = '20261210123456789012' WHERE ID_ITEM_NOTA_FISCAL = 501"},
       1,
       {"PDEVOL_UA02=50.00", "VIPIDEVOL_UA04=7.25", "XPROD_I04=TR-88 - CARNE BOVINA DESOSSADA",
        "NRECOPI_LB01=20261210123456789012"},
       {}},
      {"boxes: a product counted by boxes shipped goes per box under its EAN-14",
       {"INSERT INTO TALVO.PARAMETERS (NAME) VALUES ('KXTBEEF')",
        "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE_EMBALAGEM, "
        "APURACAO_QUANTIDADE_EXPEDIDA) VALUES (81, 'P1', 'CARNE', 2.5, 1)",
        "INSERT INTO TALVO_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, CODIGO_EMPRESA, NATUREZA, CODIGO_PRODUTO, CODIGO_EAN, "
        "PADRAO_CODIGO_BARRA) VALUES (1, 1, 'P', 'P1', '17891000315504', '14')"},
       1,
       {"CEAN_I03=17891000315504", "UCOM_I09=CX", "QCOM_I10=4.0000", "VUNCOM_I10A=50.0000000000",
        "VPROD_I11=200.00", "CEANTRIB_I12=7891000315507", "UTRIB_I13=KG", "QTRIB_I14=10.0000"},
       {}},
      {"boxes: the quantity per box is rounded to its four decimals, not cut (10 kg in boxes of 6)",
       {"INSERT INTO TALVO.PARAMETERS (NAME) VALUES ('KXTBEEF')",
        "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE_EMBALAGEM, "
        "APURACAO_QUANTIDADE_EXPEDIDA) VALUES (81, 'P1', 'CARNE', 6, 1)"},
       1,
       {"UCOM_I09=CX", "QCOM_I10=1.6667"},
       {}},
      {"boxes: an EAN-14 that fails its check digit gives way to the item's EAN; no switch, no boxes",
       {"INSERT INTO TALVO.PARAMETERS (NAME) VALUES ('KXTBEEF')",
        "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE_EMBALAGEM, "
        "APURACAO_QUANTIDADE_EXPEDIDA) VALUES (81, 'P1', 'CARNE', 2.5, 1)",
        "INSERT INTO TALVO_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, CODIGO_EMPRESA, NATUREZA, CODIGO_PRODUTO, CODIGO_EAN, "
        "PADRAO_CODIGO_BARRA) VALUES (1, 1, 'P', 'P1', '17891000315505', '14')"},
       1,
       {"CEAN_I03=7891000315507", "UCOM_I09=CX"},
       {}},
      {"fuel item", {}, 3,
       {"UFCONS_LA06=MS", "CPRODANP_LA02=820101034", "PBIO_LA17=14.0000", "CST_N12=60", "VBCSTRET_N26=0.00",
        "INCLUIRPARTE=I05G", "CCREDPRESUMIDO_I05H=MS800001", "PCREDPRESUMIDO_I05I=2.5000",
        "VCREDPRESUMIDO_I05J=12.50", "INCLUIRPARTE=LA18", "INDIMPORT_LA19=0", "CUFORIG_LA20=35",
        "PORIG_LA21=60.0000", "INDIMPORT_LA19=1", "CUFORIG_LA20=41"},
       {}},
      {"presumed credit only while technical note 2019.001 is in force",
       {"DELETE FROM TALVO_PDV.NOTA_TECNICA_VIGENCIA WHERE CODIGO_NOTA_TECNICA = '2019.001'"}, 3,
       {"INCLUIRPARTE=LA18"},
       {"CCREDPRESUMIDO_I05H"}},
  };
  for (const auto& c : casos) {
    // Each case runs in its own transaction, undone at the end, so a changed tax regime or a
    // deleted technical note does not reach the next case. The build has to see the uncommitted
    // rows, so nothing in between may commit.
    session_->StartTransaction();
    for (const auto& s : c.sql) Sql(s);
    // Item 0: every item of the note.
    const Linhas item = c.item == 0 ? Itens() : Item(Itens(), c.item);
    // Expectations and not assertions: an assertion would leave the function before the Rollback
    // and with the transaction still open. The case's name in the message identifies the row of
    // the table that failed.
    for (const auto& p : c.presentes) EXPECT_TRUE(Tem(item, p)) << c.nome << ": " << p;
    for (const auto& a : c.ausentes) EXPECT_FALSE(TemChave(item, a)) << c.nome << ": " << a;
    session_->Rollback();
  }
}

TEST_F(NFeTx2ItensTests, Layout310ItemKeys) {
  // The older layout states the plain EAN (a blank without one) and the exempted ICMS in its own key.
  Sql("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET DUN14_COMERCIAL = '17891000315504', CODIGO_SITUACAO_TRIBUTARIA = '020', "
      "VALOR_DESONERACAO_ICMS = 6.5, MOTIVO_DESONERACAO_ICMS = 9 WHERE ID_ITEM_NOTA_FISCAL = 501");
  auto c = Contexto();
  // The layout is set on the context itself, leaving the database at its own version; the same
  // rows can then be built in both layouts within this test. The payment test reaches 3.10 through
  // the PARAMETROS table instead.
  c.layout310 = true;
  Linhas l;
  MontaItensNFe(l, c);
  const Linhas item1 = Item(l, 1);
  // The DUN-14 set above is ignored in this layout. In layout 4.00 the same column takes the place
  // of the EAN in CEAN_I03.
  EXPECT_TRUE(Tem(item1, "CEAN_I03=7891000315507"));
  EXPECT_TRUE(Tem(item1, "VICMSDESON_N27A=6.50"));
  EXPECT_TRUE(Tem(item1, "MOTDESICMS_N28=9"));
  EXPECT_FALSE(TemChave(item1, "VICMSDESON_N28A"));
  const Linhas item2 = Item(l, 2);
  // The whole line is compared, so the value has to be empty; a check of the key alone would also
  // accept a text in its place.
  EXPECT_TRUE(Tem(item2, "CEAN_I03=")) << "no EAN: the blank line, never SEM GTIN";
  // Layout 4.00 keeps its own key for the same item.
  const Linhas atual = Item(Itens(), 1);
  // The two layouts exclude each other's key: N28A is absent above and N27A is absent here, for
  // the same 6.50.
  EXPECT_TRUE(Tem(atual, "VICMSDESON_N28A=6.50"));
  EXPECT_FALSE(TemChave(atual, "VICMSDESON_N27A"));
}

TEST_F(NFeTx2ItensTests, ServiceScreenItemsDiffer) {
  // No presumed credit, and the fuel origins of an entry note are left out.
  Linhas item = Item(Itens(true), 3);
  EXPECT_FALSE(Tem(item, "INCLUIRPARTE=I05G"));
  EXPECT_TRUE(Tem(item, "INCLUIRPARTE=LA18"));
  // Type 0 turns the fixture into an entry note.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0 WHERE ID_NOTA_FISCAL = 500");
  EXPECT_FALSE(Tem(Item(Itens(true), 3), "INCLUIRPARTE=LA18"));
  // It takes both conditions to drop the fuel origins: this same entry note keeps them outside the
  // service screen, and the outgoing note above kept them within it.
  EXPECT_TRUE(Tem(Item(Itens(false), 3), "INCLUIRPARTE=LA18"));
}

TEST_F(NFeTx2ItensTests, ImportDeclarationWithItsAdditionsOnAnEntryItem) {
  // The declaration goes only on an entry note, so the type is changed first; the end of the test
  // turns it back to 1 with the import columns still filled in.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0 WHERE ID_NOTA_FISCAL = 500");
  // This entity gives three values of the expected part: its document, reduced to digits, in
  // CNPJ_I23D, its state in UFTERCEIRO_I23E and its id, 30, in CEXPORTADOR_I24.
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE, UF) VALUES (30, 'IMPORTADORA', "
      "'11.444.777/0001-61', 'J', 'SP')");
  // The date written here is the first of December. The text is expected to carry it as 2026-12-01
  // in both DDI_I20 and DDESEMB_I23.
  Sql("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET NUMERO_DI = '2612345678', DATA_DESEMBARACO = TO_DATE('01/12/2026', "
      "'DD/MM/YYYY'), LOCAL_DESEMBARACO = 'SANTOS', UF_DESEMBARACO = 'SP', TPVIA_TRANSPORTE = 1, "
      "DESPESAS_ADUANEIRAS = 150, IMPORT_TIPO_INTERMEDIADOR = 2, ID_ENTIDADE_EXPORTADOR = 30, NUMERO_ACDRAW = "
      "'20260000001' WHERE ID_ITEM_NOTA_FISCAL = 501");
  // The ids 7 and 9 have a gap on purpose of the check: the sequence in the text must be 1 and 2,
  // not taken from them. A discount of 0 gives no VDESCDI_I29 line, while 12.5 gives 12.50.
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, ID_ITEM_NOTA_FISCAL, NUMERO_ADICAO, "
      "CODIGO_FABRICANTE, DESCONTO) VALUES (7, 501, 1, 'FAB-A', 0), (9, 501, 2, 'FAB-B', 12.5)");
  // The drawback act is stored once on the item and repeated in each ADI part. The ADI parts lie
  // inside the DI part, so the closing DI line comes last.
  EXPECT_EQ(Entre(Item(Itens(), 1), "INCLUIRPARTE=DI", "SALVARPARTE=DI"),
            (Linhas{"INCLUIRPARTE=DI", "NDI_I19=2612345678", "DDI_I20=2026-12-01", "XLOCDESEMB_I21=SANTOS",
                    "UFDESEMB_I22=SP", "DDESEMB_I23=2026-12-01", "UFTERCEIRO_I23E=SP", "TPVIATRANSP_I23A=1",
                    "VAFRMM_I23B=150.00", "TPINTERMEDIO_I23C=2", "CNPJ_I23D=11444777000161", "CEXPORTADOR_I24=30",
                    "INCLUIRPARTE=ADI", "NADICAO_I26=1", "NSEQADIC_I27=1", "CFABRICANTE_I28=FAB-A",
                    "NDRAW_I29A=20260000001", "SALVARPARTE=ADI", "INCLUIRPARTE=ADI", "NADICAO_I26=2",
                    "NSEQADIC_I27=2", "CFABRICANTE_I28=FAB-B", "VDESCDI_I29=12.50", "NDRAW_I29A=20260000001",
                    "SALVARPARTE=ADI", "SALVARPARTE=DI"}));
  // An outgoing note never carries one.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1 WHERE ID_NOTA_FISCAL = 500");
  EXPECT_FALSE(Tem(Item(Itens(), 1), "INCLUIRPARTE=DI"));
}

TEST_F(NFeTx2ItensTests, CardPaymentWithItsBrandAndTheIntermediary) {
  // The value 1 in the header line is what brings in the intermediary: its document goes to
  // CNPJ_YA05 and a YB part follows the payment.
  const Linhas l = Pagamentos({"INCLUIR", "indIntermed_B25c=1"});
  // The acquirer's document, 01027058000191, stands in CNPJPAG_YA03C here. With the indicator at 0
  // the same number is expected in CNPJ_YA05, the place the intermediary takes in this case.
  EXPECT_EQ(l, (Linhas{"INCLUIR", "indIntermed_B25c=1", "INCLUIRPARTE=YA", "TPAG_YA02=03", "VPAG_YA03=1000.00",
                       "TPINTEGRA_YA04A=1", "CNPJ_YA05=99888777000166", "TBAND_YA06=02", "CAUT_YA07=A1B2C3",
                       "VTROCO_YA09=0.00", "CNPJPAG_YA03C=01027058000191", "UFPAG_YA03D=SP",
                       "CNPJRECEB_YA07A=11222333000181", "SALVARPARTE=YA", "INCLUIRPARTE=YB",
                       "CNPJ_YB02=99888777000166", "IDCADINTTRAN_YB03=LOJA-EXEMPLO", "SALVARPARTE=YB"}));
  // Without the intermediary the acquirer is named, and no YB.
  const Linhas sem = Pagamentos({"INCLUIR", "indIntermed_B25c=0"});
  EXPECT_TRUE(Tem(sem, "CNPJ_YA05=01027058000191"));
  EXPECT_FALSE(Tem(sem, "INCLUIRPARTE=YB"));
  // The service screen sends no payer or receiver CNPJ.
  const Linhas servico = Pagamentos({"INCLUIR", "indIntermed_B25c=1"}, true);
  // Checked by key, so neither line may appear with any value.
  EXPECT_FALSE(TemChave(servico, "CNPJPAG_YA03C"));
  EXPECT_FALSE(TemChave(servico, "CNPJRECEB_YA07A"));
}

TEST_F(NFeTx2ItensTests, BrandTable) {
  struct Caso {
    const char* bandeira;
    // The case of the letters does not matter, as "Visa" shows, but the name has to match in full:
    // HIPER and HIPERCARD have different codes, so a comparison by prefix would mix them up. A
    // name spelled otherwise, a brand outside the table and an empty name all give 99.
    const char* codigo;
  } casos[] = {{"Visa", "01"},          {"MASTERCARD", "02"},     {"American Express", "03"},
               {"AMEREICAN EXPRESS", "99"}, {"ELO", "06"},         {"HIPERCARD", "07"},
               {"HIPER", "17"},         {"VR", "26"},              {"TICKET", "27"},
               {"BANRICOMPRAS", "99"},  {"", "99"}};
  for (const auto& c : casos) {
    // The table exists twice, in the C++ function and in the SQL expression. Running each name
    // through both makes a brand added to only one of them fail here.
    EXPECT_EQ(CodigoBandeiraCartao(c.bandeira), c.codigo) << c.bandeira;
    // The query's own table agrees.
    EXPECT_EQ(Valor("SELECT " + SqlCodigoBandeiraCartao(":b") + " FROM DUAL", {{"b", db::Value(c.bandeira)}})
                  .AsString(),
              c.codigo)
        << c.bandeira;
  }
}

TEST_F(NFeTx2ItensTests, OtherPaymentsAndTheIntermediaryLine) {
  Sql("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET TIPO = 'CO'");
  // With no payment code stored on the note, the code has to come from the kind of collection:
  // 'CO' is expected to give 15.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = NULL WHERE ID_NOTA_FISCAL = 500");
  // The key is in capitals here and in mixed case in the card test, and both bring the
  // intermediary, so its case does not matter. X=1 is an unrelated line that shows whether the
  // lines around the indicator are preserved.
  Linhas l = Pagamentos({"INCLUIR", "INDINTERMED_B25C=1", "X=1"});
  // The brand, authorisation and change lines of the card payment are absent, and no payer is
  // named yet, as the note's titles have no bank account linked in this test so far.
  EXPECT_EQ(l, (Linhas{"INCLUIR", "INDINTERMED_B25C=1", "X=1", "INCLUIRPARTE=YA", "TPAG_YA02=15",
                       "VPAG_YA03=1000.00", "TPINTEGRA_YA04A=1", "CNPJ_YA05=99888777000166", "SALVARPARTE=YA",
                       "INCLUIRPARTE=YB", "CNPJ_YB02=99888777000166", "IDCADINTTRAN_YB03=LOJA-EXEMPLO",
                       "SALVARPARTE=YB"}));

  // A slip names the agency of the note's first title, CNPJ and state together (a state missing: neither).
  Sql("INSERT INTO TALVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, CNPJ, UF)"
      " VALUES (5, 237, '1234', '60.746.948/0001-12', 'SP')");
  // The agency is reached in steps: the title points to account 8, and the account to agency 5,
  // whose document and state go to the text.
  Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, SEQUENCIAL_AGENCIA)"
      " VALUES (8, 237, '5678', 5)");
  // Only the title with the lowest sequence among those of outgoing note 50 gets the account,
  // since the first title is the one that counts.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_BANCO = 237, SEQUENCIAL_CONTA_CORRENTE = 8"
      " WHERE SEQUENCIAL_TITULO_RECEBER = (SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM TALVO_FIN.TITULO_RECEBER"
      " WHERE SEQUENCIAL_NOTA_SAIDA = 50)");
  l = Pagamentos({"INCLUIR", "INDINTERMED_B25C=1", "X=1"});
  EXPECT_EQ(Entre(l, "INCLUIRPARTE=YA", "SALVARPARTE=YA"),
            (Linhas{"INCLUIRPARTE=YA", "TPAG_YA02=15", "VPAG_YA03=1000.00", "TPINTEGRA_YA04A=1",
                    "CNPJ_YA05=99888777000166", "CNPJPAG_YA03C=60746948000112", "UFPAG_YA03D=SP", "SALVARPARTE=YA"}));
  Sql("UPDATE TALVO_FIN.AGENCIA SET UF = NULL");
  // The document is still stored; the missing state alone is enough to leave both lines out.
  EXPECT_FALSE(TemChave(Pagamentos({"INCLUIR"}), "CNPJPAG_YA03C"));
  // The state is put back so that the next absence can be due only to the service screen and not
  // to incomplete data.
  Sql("UPDATE TALVO_FIN.AGENCIA SET UF = 'SP'");
  EXPECT_FALSE(TemChave(Pagamentos({"INCLUIR"}, true), "CNPJPAG_YA03C")) << "the service screen sends no place";

  // Technical note 2020.006 not yet in force: the header's indicator goes, and the intermediary with it.
  Sql("UPDATE TALVO_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/01/2021', 'DD/MM/YYYY') "
      "WHERE CODIGO_NOTA_TECNICA = '2020.006' AND VERSAO = 1");
  // The row's date, 01/01/2021, lies in the past but is the base date itself, and a technical note
  // is in force only from a later date. A past date alone is therefore not enough.
  l = Pagamentos({"INCLUIR", "INDINTERMED_B25C=1", "X=1"});
  EXPECT_FALSE(TemChave(l, "indIntermed_B25c"));
  // Only the indicator is removed; the line after it stays.
  EXPECT_TRUE(Tem(l, "X=1"));
  EXPECT_FALSE(Tem(l, "INCLUIRPARTE=YB"));

  // A complementary note pays nothing; layout 3.10 has no payment part.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 2 WHERE ID_NOTA_FISCAL = 500");
  l = Pagamentos({"INCLUIR"});
  // The payment is sent as code 90 with a value of zero, although the note still has its
  // collection kind and titles.
  EXPECT_EQ(Entre(l, "INCLUIRPARTE=YA", "SALVARPARTE=YA"),
            (Linhas{"INCLUIRPARTE=YA", "TPAG_YA02=90", "VPAG_YA03=0.00", "SALVARPARTE=YA"}));
  Sql("UPDATE TALVO_NFE.PARAMETROS SET VERSAO_XML = '3.10'");
  // The text comes back unchanged: the layout is decided before the purpose of the note, which is
  // still 2 at this point.
  EXPECT_EQ(Pagamentos({"INCLUIR"}), (Linhas{"INCLUIR"}));
}

TEST_F(NFeTx2ItensTests, PaymentCode17BeforeItsDateStopsTheSendAndReturnsTheNoteToTyping) {
  // The status starts as 'P' so that the change to 'D' at the end of each pass can be seen.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = '17', SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 500");
  // A date in 2099 lies after the server's clock, so the technical note is not in force. Its time
  // of day is set as well, because the message shows it.
  Sql("UPDATE TALVO_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/03/2099 08:00:00', "
      "'DD/MM/YYYY HH24:MI:SS') WHERE CODIGO_NOTA_TECNICA = '2020.006' AND VERSAO = 1");
  // The code is refused on the card path and on the other one. The card pass has to run first,
  // since the second changes the collection kind and nothing changes it back.
  for (const bool cartao : {true, false}) {
    if (!cartao) {
      Sql("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET TIPO = 'CO'");
      // The first pass left the note as 'D'. Without this reset the last check of the second pass
      // would succeed even if the build changed nothing.
      Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 500");
    }
    std::vector<std::string> log;
    // The callback refers to the log of this pass, which ends with the loop body. It is therefore
    // set anew in each pass, and the full build after the loop uses options of its own.
    opcoes_.logVermelho = [&](const std::string& s) { log.push_back(s); };
    Linhas l = {"INCLUIR"};
    EXPECT_THROW(MontaPagamentosNFe(l, Contexto()), ui::EAbort) << cartao;
    // The refusal comes before a line is added, so the caller's text holds exactly what it held.
    EXPECT_EQ(l, Linhas{"INCLUIR"}) << cartao;
    // A single message is expected. It names the date from the row and the environment by its
    // text, not by its code.
    EXPECT_EQ(log, (std::vector<std::string>{"Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão "
                                             "válidos a partir do dia 01/03/2099 08:00:00 para o ambiente de "
                                             "Homologação."}))
        << cartao;
    EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 500").AsString(), "D");
  }
  // The whole build stops the same way, and nothing is stored.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = NULL WHERE ID_NOTA_FISCAL = 500");
  TNFe nfe;
  nfe.id_nota = kNotaCompleta;
  // Separate options, without a log callback: the abort must not depend on one being set.
  OpcoesTx2NFe o;
  o.ambiente = "Homologação";
  EXPECT_THROW(MontaTx2NFe(nfe, o), ui::EAbort);
  // The column was cleared just before the build, so a null here shows that the refused build
  // wrote no text.
  EXPECT_TRUE(Valor("SELECT ARQUIVO_TX2 FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 500").IsNull());
}

TEST_F(NFeTx2ItensTests, TechnicalNoteDates) {
  // Rows 50 and 51 differ only in company and date, which lets the date returned tell which row
  // was chosen. Row 52 is for another document model and dated 2099, to test a date still to come.
  Sql("INSERT INTO TALVO_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA_TECNICA, VERSAO, "
      "MODELO_DOCUMENTO, AMBIENTE, CODIGO_EMPRESA, DATA_VIGENCIA) VALUES "
      "(50, '2021.001', 1.01, '55', 'P', NULL, TO_DATE('01/01/2021', 'DD/MM/YYYY')), "
      "(51, '2021.001', 1.01, '55', 'P', 1, TO_DATE('02/01/2021', 'DD/MM/YYYY')), "
      "(52, '2021.001', 1.01, '58', 'P', NULL, TO_DATE('01/01/2099', 'DD/MM/YYYY'))");
  // The company's own row wins over the general one.
  EXPECT_EQ(DataVigenciaNotaTecnica("2021.001", "55", "P", 1.01, 1), db::EncodeDate(2021, 1, 2));
  // Company 2 has no row of its own and falls back to the row whose company is null.
  EXPECT_EQ(DataVigenciaNotaTecnica("2021.001", "55", "P", 1.01, 2), db::EncodeDate(2021, 1, 1));
  // No row exists for environment 'H', and the row of 'P' does not stand in for it: the result is
  // empty, not a default date.
  EXPECT_FALSE(DataVigenciaNotaTecnica("2021.001", "55", "H", 1.01, 1).has_value());
  // In force: after the base date and not after the server's clock.
  EXPECT_TRUE(NotaTecnicaVigente(DataVigenciaNotaTecnica("2021.001", "55", "P", 1.01, 1)));
  // The first of January 2021 is the base date itself and does not count, while the second of
  // January, a day later, does.
  EXPECT_FALSE(NotaTecnicaVigente(DataVigenciaNotaTecnica("2021.001", "55", "P", 1.01, 2)));
  EXPECT_FALSE(NotaTecnicaVigente(DataVigenciaNotaTecnica("2021.001", "58", "P", 1.01, 2)));
  // A technical note without a row counts as not in force. This is how deleting the 2019.001 row
  // in the item cases switches off the benefit code and the presumed credit.
  EXPECT_FALSE(NotaTecnicaVigente(std::nullopt));
}

TEST_F(NFeTx2ItensTests, TaxedUnitSwitchForTheListedNotes) {
  // CLAUSULA_IN holds the numbers of the notes to look at; the function takes no arguments and
  // reads the list from there, so the rows must be in place before the call.
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 500)");
  EXPECT_EQ(ValorImprimirUnidadeTributada(), "0");
  // Changing the taxable unit of one item is enough to turn the answer for the listed notes to
  // "1".
  Sql("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET UNIDADE_TRIBUTAVEL = 'CX' WHERE ID_ITEM_NOTA_FISCAL = 502");
  EXPECT_EQ(ValorImprimirUnidadeTributada(), "1");
  Sql("DELETE FROM TALVO.CLAUSULA_IN");
  // The item still has the changed unit, but with no note listed the answer goes back to "0".
  EXPECT_EQ(ValorImprimirUnidadeTributada(), "0");
}

}  // namespace
}  // namespace edoc::test
