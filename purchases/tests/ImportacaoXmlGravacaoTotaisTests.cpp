// Supplier NF-e 4.00 of supplier 370 made here line by line, loaded, mapped by the clerk and saved:
// the invoice equals its document to the cent. Products, discount, freight, insurance and other
// expenses, ICMS-ST and IPI add up on the items as on the document; the invoice's total as the invoice
// makes it (products − discount + its items' freight + expenses + IPI + its items' ICMS-ST) is the
// document's; the titles add up to it. Two lines of one material are one item when their situations
// agree, keeping only the rates they share; lines of different situations stay apart. A second
// document of the supplier, mapped by what the first one taught, brings all its items with their IPI.
// The supplier's CT-e of each layout the screens take is the invoice of its service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "ImportacaoXmlCargaFixture.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/OracleFunctions.h"
#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXml.h"

namespace nota_entrada_teste::carga {
namespace {

// One det of the document; an empty text leaves its element out.
struct LinhaNFe {
  const char* cProd;
  const char* vProd;
  const char* vDesc;
  const char* vFrete;
  const char* vSeg;
  const char* vOutro;
  const char* vICMS;  // 12 % of vProd
  const char* vST;    // empty: ICMS00, else ICMS10 with this ST
  const char* pIPI;   // empty: no IPI group
  const char* vIPI;
  const char* vPIS;     // 1.65 % of vProd
  const char* vCOFINS;  // 7.60 % of vProd
};

// The document's totals, as its issuer wrote them.
struct TotalNFe {
  const char *vProd, *vDesc, *vFrete, *vSeg, *vOutro, *vST, *vIPI, *vNF;
};

std::string Elemento(const char* nome, const char* valor) {
  return *valor ? std::string("<") + nome + ">" + valor + "</" + nome + ">" : std::string();
}

std::string Chave(int numero) {
  char n[10];
  std::snprintf(n, sizeof n, "%09d", numero);
  return std::string("5026033737037000013755001") + n + "1123456780";
}

// An NF-e 4.00 with protocol of supplier 370 (CNPJ 37370370000137) to company 1, carried by the
// registered carrier 37370370000218; instalments as given.
std::string Documento(int numero, const std::vector<LinhaNFe>& linhas, const TotalNFe& t,
                      const std::vector<std::pair<const char*, const char*>>& parcelas, const std::string& versao = "4.00") {
  const std::string chave = Chave(numero);
  std::string x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
      "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe" + chave + "\" versao=\"4.00\"><ide><cUF>50</cUF>"
      "<cNF>12345678</cNF><natOp>Venda de mercadoria</natOp><mod>55</mod><serie>1</serie><nNF>" + std::to_string(numero) +
      "</nNF><dhEmi>2026-03-10T08:30:00-04:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>5002704</cMunFG><tpImp>1</tpImp>"
      "<tpEmis>1</tpEmis><cDV>0</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>9</indPres>"
      "<procEmi>0</procEmi><verProc>1.0</verProc></ide><emit><CNPJ>37370370000137</CNPJ><xNome>Embalagens Pantanal Ltda"
      "</xNome><enderEmit><xLgr>Rua das Caixas</xLgr><nro>370</nro><xBairro>Centro</xBairro><cMun>5002704</cMun><xMun>"
      "Campo Grande</xMun><UF>MS</UF><CEP>79002000</CEP></enderEmit><IE>283737370</IE><CRT>3</CRT></emit><dest><CNPJ>"
      "11222333000181</CNPJ><xNome>Frigorifico Talvo Ltda</xNome><indIEDest>1</indIEDest><IE>283000001</IE></dest>";
  int n = 0;
  for (const LinhaNFe& l : linhas) {
    x += "<det nItem=\"" + std::to_string(++n) + "\"><prod><cProd>" + l.cProd + "</cProd><cEAN>SEM GTIN</cEAN><xProd>" +
         l.cProd + "</xProd><NCM>48191000</NCM><CFOP>5101</CFOP><uCom>UN</uCom><qCom>10.0000</qCom><vUnCom>1.00</vUnCom>"
         "<vProd>" + l.vProd + "</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>10.0000</qTrib>"
         "<vUnTrib>1.00</vUnTrib>" + Elemento("vFrete", l.vFrete) + Elemento("vSeg", l.vSeg) + Elemento("vDesc", l.vDesc) +
         Elemento("vOutro", l.vOutro) + "<indTot>1</indTot></prod><imposto><ICMS>";
    const std::string icms = std::string("<orig>0</orig><CST>") + (*l.vST ? "10" : "00") + "</CST><modBC>3</modBC><vBC>" +
                             l.vProd + "</vBC><pICMS>12.00</pICMS><vICMS>" + l.vICMS + "</vICMS>";
    if (*l.vST)
      x += "<ICMS10>" + icms + "<modBCST>4</modBCST><vBCST>105.00</vBCST><pICMSST>12.00</pICMSST><vICMSST>" + l.vST +
           "</vICMSST></ICMS10>";
    else
      x += "<ICMS00>" + icms + "</ICMS00>";
    x += "</ICMS>";
    if (*l.pIPI)
      x += std::string("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>") + l.vProd + "</vBC><pIPI>" + l.pIPI +
           "</pIPI><vIPI>" + l.vIPI + "</vIPI></IPITrib></IPI>";
    x += std::string("<PIS><PISAliq><CST>01</CST><vBC>") + l.vProd + "</vBC><pPIS>1.65</pPIS><vPIS>" + l.vPIS +
         "</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>" + l.vProd + "</vBC><pCOFINS>7.60</pCOFINS>"
         "<vCOFINS>" + l.vCOFINS + "</vCOFINS></COFINSAliq></COFINS></imposto></det>";
  }
  x += std::string("<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
                   "<vBCST>0.00</vBCST><vST>") + t.vST + "</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>" +
       t.vProd + "</vProd><vFrete>" + t.vFrete + "</vFrete><vSeg>" + t.vSeg + "</vSeg><vDesc>" + t.vDesc +
       "</vDesc><vII>0.00</vII><vIPI>" + t.vIPI + "</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00"
       "</vCOFINS><vOutro>" + t.vOutro + "</vOutro><vNF>" + t.vNF + "</vNF></ICMSTot></total><transp><modFrete>0"
       "</modFrete><transporta><CNPJ>37370370000218</CNPJ><xNome>Transportes Pantanal</xNome><UF>MS</UF></transporta>"
       "<vol><qVol>1</qVol><esp>CAIXA</esp><pesoL>3.500</pesoL><pesoB>4.250</pesoB></vol></transp><cobr><fat><nFat>" +
       std::to_string(numero) + "</nFat><vOrig>" + t.vNF + "</vOrig><vDesc>0.00</vDesc><vLiq>" + t.vNF + "</vLiq></fat>";
  int d = 0;
  for (const auto& [vencimento, valor] : parcelas)
    x += "<dup><nDup>00" + std::to_string(++d) + "</nDup><dVenc>" + vencimento + "</dVenc><vDup>" + valor + "</vDup></dup>";
  x += std::string("</cobr><pag><detPag><tPag>15</tPag><vPag>") + t.vNF + "</vPag></detPag></pag></infNFe></NFe>"
       "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>MS_1.0</verAplic><chNFe>" + chave +
       "</chNFe><dhRecbto>2026-03-10T08:31:00-04:00</dhRecbto><nProt>15026000" + std::to_string(numero) +
       "</nProt><digVal>abc=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
       "</nfeProc>";
  if (versao != "4.00")
    for (size_t p; (p = x.find("versao=\"4.00\"")) != std::string::npos;) x.replace(p, 13, "versao=\"" + versao + "\"");
  return x;
}

// The clerk's codes for one line: material, ICMS and IPI situations (CFOP 1101, PIS/COFINS 50).
struct Mapa {
  const char* material;
  const char* icms;
  const char* ipi;
};

std::string Centavos(double v) {
  db::FormatSettings ponto;
  ponto.DecimalSeparator = '.';
  return db::FormatFloat("0.00", v, ponto);
}

class ImportacaoXmlGravacaoTotais : public ImportacaoXmlCargaFixture {
public:
  void SetUp() override {
    ImportacaoXmlCargaFixture::SetUp();
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (30, 'Embalagens', 'M', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES"
        " (20, 'Caixa de papelão 30 kg', 'UN'), (21, 'Fita adesiva 48 mm', 'UN')");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (30, 20, 1), (30, 21, 1)");
    TributacaoNFe400(*session);
    // ICMS with substitution; the IPI situations of entries as a register of two digits keeps them.
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,"
        " SUBSTITUICAO_TRIBUTARIA) VALUES ('010', 'Tributada com ST', 1, 1)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO) VALUES ('00', 'Entrada com recuperação de crédito', 'E', 1)");
    // Only the box has a conversion row: the tape's document unit is its own stock unit.
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO) VALUES (6390, 20, 'UN', 1)");
    // The supplier and the carrier of the documents, their CNPJ kept with punctuation as the registry's
    // save writes them: the lookups compare the documents' digits with the digits stored.
    Sql("UPDATE TALVO_MAT.FORNECEDOR SET CGC = '37.370.370/0001-37' WHERE CODIGO_FORNECEDOR = 370");
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, UF) VALUES"
        " (3702, 'Transportes Pantanal', '37.370.370/0002-18', 'MS')");
  }

  // The document loaded, dated today, in category 1; its lines mapped as the clerk types them.
  std::unique_ptr<compras::ImportacaoXml> Carrega(const std::string& xml, const std::vector<Mapa>& mapa,
                                                  compras::ImportacaoXml::Geracao g = compras::ImportacaoXml::Geracao::V3) {
    auto m = std::make_unique<compras::ImportacaoXml>(g, module_.Database1);
    m->CodigoEmpresa = 1;
    m->UfEmpresa = "MS";
    m->nEspecie = "NFE";
    m->CarregaXML(xml);
    m->ExecutaWS("NFE");
    if (g == compras::ImportacaoXml::Geracao::V3) m->CarregaDadosNotaFiscal();
    else m->CarregaDadosNotaFiscalV2();
    m->edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje);
    m->edt_DataEmi = m->edt_Data;
    m->edt_CategoriaEntrada = 1;
    m->edt_CategoriaEntradaExit();
    db::MemTable& t = m->RxMemoryData;
    EXPECT_EQ(t.RecordCount(), static_cast<int>(mapa.size()));
    size_t i = 0;
    for (t.First(); !t.Eof() && i < mapa.size(); t.Next(), ++i) {
      if (mapa[i].material == nullptr) continue;  // mapped by what an earlier import taught
      Digita(t, "ProdutoPara", mapa[i].material);
      Digita(t, "CfopPara", "1101");
      Digita(t, "IcmsPara", mapa[i].icms);
      Digita(t, "IpiPara", mapa[i].ipi);
      Digita(t, "CofinsPara", "50");
      Digita(t, "UnidadeMaterial", "UN");
      Digita(t, "CodigoAlmoxarifado", "30");
    }
    return m;
  }

  // The legacy screen's box names no document.
  double Grava(compras::ImportacaoXml& m, bool legado = false) {
    messages->ExpectBox(std::string(legado ? "" : "Documento " + m.NumeroNota + " - ") + "Dados Importados com sucesso.",
                        "Informação");
    EXPECT_NO_THROW(m.GravaNota());
    messages->VerifyDone();
    return m.SequencialNotaEntrada;
  }

  std::string Valor(const std::string& sql, double nota) {
    const db::Value v = session->QueryValue(sql, {{"n", db::Value(nota)}});
    return v.IsNull() ? "-" : Centavos(v.AsFloat());
  }

  // The items by material and ICMS situation: "material icms | freight ST expenses | IPI rate value".
  std::vector<std::string> Itens(double nota) {
    std::vector<std::string> r;
    auto st = session->Prepare(
        "SELECT CODIGO_MATERIAL, CODIGO_SITUACAO_TRIBUTARIA, VALOR_FRETE, VALOR_ICMS_ST, DESPESAS_ACESSORIAS,"
        "       ALIQUOTA_IPI_NFE, VALOR_IPI_NFE"
        "  FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n"
        " ORDER BY CODIGO_MATERIAL, CODIGO_SITUACAO_TRIBUTARIA");
    st.Bind("n", db::Value(nota));
    while (st.Step())
      r.push_back(st.Column(0).AsString() + " " + st.Column(1).AsString() + " | " + Centavos(st.Column(2).AsFloat()) +
                  " " + Centavos(st.Column(3).AsFloat()) + " " + Centavos(st.Column(4).AsFloat()) + " | " +
                  db::FormatFloat("0.##", st.Column(5).AsFloat()) + " " + Centavos(st.Column(6).AsFloat()));
    return r;
  }
};

TEST_F(ImportacaoXmlGravacaoTotais, TheSavedInvoiceEqualsItsDocumentToTheCent) {
  const struct Caso {
    const char* caso;
    std::vector<LinhaNFe> linhas;
    TotalNFe total;
    std::vector<std::pair<const char*, const char*>> parcelas;
    std::vector<Mapa> mapa;
    std::vector<std::string> itens;  // as Itens() writes them
    // The items' PIS and COFINS: the entry's rule, per line in cents (an item of several lines adds
    // up its lines'), PIS 1.65 % and COFINS 7.60 %
    // over the document's base (the IPI goes into the item's cost, not into either base).
    const char* pis;
    const char* cofins;
  } casos[] = {
      {"two lines of one material under different ICMS situations stay two items",
       {{"CX-30", "289.00", "5.00", "11.89", "", "", "34.68", "", "5.00", "14.45", "4.77", "21.96"},
        {"CX-30", "150.00", "", "", "", "", "18.00", "12.60", "10.00", "15.00", "2.48", "11.40"}},
       {"439.00", "5.00", "11.89", "0.00", "0.00", "12.60", "29.45", "487.94"},
       {{"2026-04-09", "243.97"}, {"2026-05-09", "243.97"}},
       {{"20", "000", "050"}, {"20", "010", "050"}},
       {"20 000 | 11.89 0.00 0.00 | 5 14.45", "20 010 | 0.00 12.60 0.00 | 10 15.00"},
       "7.25", "33.36"},  // PIS 289.00 → 4.77, 150.00 → 2.48: the document's
      {"the same lines under one situation are one item: values summed, the IPI rates 5 and 10 not kept",
       {{"CX-30", "289.00", "5.00", "11.89", "", "", "34.68", "", "5.00", "14.45", "4.77", "21.96"},
        {"CX-30", "150.00", "", "", "", "", "18.00", "12.60", "10.00", "15.00", "2.48", "11.40"}},
       {"439.00", "5.00", "11.89", "0.00", "0.00", "12.60", "29.45", "487.94"},
       {{"2026-04-09", "243.97"}, {"2026-05-09", "243.97"}},
       {{"20", "000", "050"}, {"20", "000", "050"}},
       {"20 000 | 11.89 12.60 0.00 | 0 29.45"},
       "7.25", "33.36"},  // the item's lines added up, as two items would give them (the rate over 439.00 gives 7.24)
      {"two lines of one material with equal rates: one item at that rate",
       {{"CX-30", "100.00", "", "1.00", "", "", "12.00", "", "10.00", "10.00", "1.65", "7.60"},
        {"CX-30", "50.00", "", "0.50", "", "", "6.00", "", "10.00", "5.00", "0.83", "3.80"}},
       {"150.00", "0.00", "1.50", "0.00", "0.00", "0.00", "15.00", "166.50"},
       {{"2026-04-09", "166.50"}},
       {{"20", "000", "050"}, {"20", "000", "050"}},
       {"20 000 | 1.50 0.00 0.00 | 10 15.00"},
       "2.47", "11.40"},  // the lines' 1.65 + 0.82 (half to even), as two items would give them
      {"freight in the total only, insurance and other expenses, three instalments",
       {{"CX-30", "100.00", "", "", "2.00", "1.50", "12.00", "", "", "", "1.65", "7.60"},
        {"FT-48", "50.00", "", "", "", "", "6.00", "", "10.00", "5.00", "0.83", "3.80"}},
       {"150.00", "0.00", "9.00", "2.00", "1.50", "0.00", "5.00", "167.50"},
       {{"2026-04-09", "55.84"}, {"2026-05-09", "55.83"}, {"2026-06-08", "55.83"}},
       {{"20", "000", "053"}, {"21", "000", "050"}},
       // The freight spread by value: 9.00 × 100/150 = 6.00, the rest 3.00.
       {"20 000 | 6.00 0.00 3.50 | 0 0.00", "21 000 | 3.00 0.00 0.00 | 10 5.00"},
       "2.47", "11.40"},  // PIS 100.00 → 1.65, 50.00 → 0.82 (half to even)
      {"freight in the total only that does not divide: the last line takes the cent left",
       {{"CX-30", "100.00", "", "", "", "", "12.00", "", "", "", "1.65", "7.60"},
        {"FT-48", "100.00", "", "", "", "", "12.00", "", "", "", "1.65", "7.60"},
        {"CX-30", "100.00", "", "", "", "", "12.00", "", "", "", "1.65", "7.60"}},
       {"300.00", "0.00", "10.00", "0.00", "0.00", "0.00", "0.00", "310.00"},
       {{"2026-04-09", "310.00"}},
       {{"20", "000", "050"}, {"21", "000", "050"}, {"20", "010", "050"}},
       // 10.00 × 100/300 = 3.33 twice, the rest 3.34
       {"20 000 | 3.33 0.00 0.00 | 0 0.00", "20 010 | 3.34 0.00 0.00 | 0 0.00", "21 000 | 3.33 0.00 0.00 | 0 0.00"},
       "4.95", "22.80"},
  };
  int numero = 6500;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    auto m = Carrega(Documento(++numero, c.linhas, c.total, c.parcelas), c.mapa);
    const double nota = Grava(*m);
    ASSERT_GT(nota, 0);
    EXPECT_EQ(Itens(nota), c.itens);

    // The header as the invoice shows it once its items are in: freight and ICMS-ST from the items.
    const std::string n = " FROM TALVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :n";
    const std::string itens = "(SELECT SUM(I.%s) FROM TALVO_MAT.ITEM_ENTRADA I"
                              " WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)";
    const auto soma = [&](const std::string& coluna) {
      std::string s = itens;
      s.replace(s.find("%s"), 2, coluna);
      return s;
    };
    EXPECT_EQ(Valor("SELECT N.TOTAL_PRODUTOS" + n, nota), c.total.vProd);
    EXPECT_EQ(Valor("SELECT N.DESCONTOS" + n, nota), c.total.vDesc);
    EXPECT_EQ(Valor("SELECT " + soma("VALOR_FRETE") + n, nota), c.total.vFrete);
    EXPECT_EQ(Valor("SELECT " + soma("VALOR_ICMS_ST") + n, nota), c.total.vST);
    EXPECT_EQ(Valor("SELECT " + soma("VALOR_IPI") + n, nota), c.total.vIPI);
    EXPECT_EQ(Valor("SELECT " + soma("VALOR_DESCONTO_ITEM") + n, nota), c.total.vDesc);
    EXPECT_EQ(Valor("SELECT " + soma("VALOR_MERCADORIA") + " + " + soma("VALOR_DESCONTO_ITEM") + n, nota),
              c.total.vProd);
    // Insurance and other expenses are the invoice's accessory expenses, on the header and its items.
    EXPECT_EQ(Valor("SELECT N.DESPESAS_ACESSORIAS" + n, nota), Valor("SELECT " + soma("DESPESAS_ACESSORIAS") + n, nota));
    EXPECT_EQ(Valor("SELECT N.TOTAL_PRODUTOS - N.DESCONTOS + " + soma("VALOR_FRETE") +
                        " + N.DESPESAS_ACESSORIAS + N.VALOR_IPI + " + soma("VALOR_ICMS_ST") + n,
                    nota),
              c.total.vNF);
    EXPECT_EQ(Valor("SELECT N.VALOR_TOTAL" + n, nota), c.total.vNF);
    EXPECT_EQ(Valor("SELECT SUM(VALOR) FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :n", nota),
              c.total.vNF);
    double icms = 0;
    for (const LinhaNFe& l : c.linhas) icms += db::StrToFloat(l.vICMS);
    EXPECT_EQ(Valor("SELECT " + soma("VALOR_ICMS_NFE") + n, nota), Centavos(icms));
    EXPECT_EQ(Valor("SELECT " + soma("VALOR_PIS_NFE") + n, nota), c.pis);
    EXPECT_EQ(Valor("SELECT " + soma("VALOR_COFINS_NFE") + n, nota), c.cofins);
    // Each item's PIS and COFINS are worked out in cents (303,45 × 1,65 % is 5,01, not 5,006925),
    // as the screen's items hold them and as they are stored: the sums above, written with two
    // decimals, would not tell.
    for (db::MemTable& aux = m->RxMemoryDataAux; const char* campo : {"ValorPIS", "ValorCofins"})
      for (aux.First(); !aux.Eof(); aux.Next()) {
        const double v = aux.FieldByName(campo).AsFloat();
        EXPECT_EQ(db::DecimalRound(v, 2), v) << campo << " " << v;
      }
    {
      auto st = session->Prepare("SELECT VALOR_PIS_NFE, VALOR_COFINS_NFE FROM TALVO_MAT.ITEM_ENTRADA"
                                 " WHERE SEQUENCIAL_NOTA_ENTRADA = :n");
      st.Bind("n", db::Value(nota));
      while (st.Step())
        for (int col = 0; col < 2; ++col) {
          const double v = st.Column(col).AsFloat();
          EXPECT_EQ(db::DecimalRound(v, 2), v) << (col == 0 ? "PIS " : "COFINS ") << v;
        }
    }
    // The carrier of transp, found by its digits.
    EXPECT_EQ(Valor("SELECT N.SEQUENCIAL_TRANSPORTADORA" + n, nota), "3702.00");
  }
}

// The supplier's CT-e: 4.00 and then 3.00 through the 4.00 screen (one line, the service's total; the
// second is mapped by the parameters the first taught the category), 1.04 through the legacy screen
// (one line a component, 850,00 and 150,00, both mapped to the freight material: one item). Its issuer
// is supplier 370, whose CNPJ is stored with punctuation; CFOP 1353 is checked against the supplier by
// its digits. The invoice is the service: its total, its item and the item's ICMS (the document's
// vICMS, 12 % of the service) equal the document's, the title adds up to it.
TEST_F(ImportacaoXmlGravacaoTotais, TheSuppliersCTeMakesAnInvoiceEqualToIt) {
  Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO)"
      " VALUES ('1353', 'Aquisição de serviço de transporte', 'DE', 'E')");
  Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES"
      " (22, 'Frete sobre compras', 'UN')");
  Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (30, 22, 1)");
  const struct Caso {
    const char* versao;
    int numero;
    const char* total;  // vTPrest, the fat's vOrig
    const char* icms;   // 12 % of the total
  } casos[] = {
      {"4.00", 13702, "1850.00", "222.00"}, {"3.00", 13701, "1850.00", "222.00"}, {"1.04", 456, "1000.00", "120.00"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.versao);
    const bool legado = std::string(c.versao) == "1.04";
    std::string xml;
    if (legado) {
      xml = Troca(DocumentoXml("v1/cte104.xml"), "<CNPJ>33444555000199</CNPJ>", "<CNPJ>37370370000137</CNPJ>");
    } else {
      xml = Arquivo("cte300.xml");
      for (const auto& [de, para] : std::vector<std::pair<std::string, std::string>>{
               {"<nCT>13371</nCT>", "<nCT>" + std::to_string(c.numero) + "</nCT>"},
               {"0000133711123456780", "0000" + std::to_string(c.numero) + "1123456780"},
               {"<vTPrest>850.00</vTPrest><vRec>850.00</vRec>", "<vTPrest>1850.00</vTPrest><vRec>1850.00</vRec>"},
               {"<vComp>800.00</vComp>", "<vComp>1800.00</vComp>"},
               {"<vBC>850.00</vBC><pICMS>12.00</pICMS><vICMS>102.00</vICMS>",
                "<vBC>1850.00</vBC><pICMS>12.00</pICMS><vICMS>222.00</vICMS>"},
               {"<vOrig>850.00</vOrig><vLiq>850.00</vLiq>", "<vOrig>1850.00</vOrig><vLiq>1850.00</vLiq>"},
               // The charge in fat alone: the screen makes one title of each element from fat on.
               {"<dup><nDup>13371-1</nDup><dVenc>2026-04-11</dVenc><vDup>850.00</vDup></dup>", ""},
               // The freight of no invoice of the test's.
               {"<infDoc><infNFe><chave>50260311222333000181550010000063721000063720</chave></infNFe><infNFe><chave>"
                "35260311222333000181550020001234561876543210</chave></infNFe></infDoc>", ""}})
        while (xml.find(de) != std::string::npos) xml = Troca(xml, de, para);
      for (size_t p = 0; (p = xml.find("versao=\"3.00\"", p)) != std::string::npos; p += 13)
        xml.replace(p, 13, std::string("versao=\"") + c.versao + "\"");
    }
    auto m = std::make_unique<compras::ImportacaoXml>(legado ? compras::ImportacaoXml::Geracao::V1
                                                             : compras::ImportacaoXml::Geracao::V3,
                                                      module_.Database1);
    m->CodigoEmpresa = 1;
    m->UfEmpresa = "MS";
    m->nEspecie = "CTE";
    m->CarregaXML(xml);
    m->ExecutaWS("CTE");
    if (legado) m->CarregaDadosNotaFiscalV1();
    else m->CarregaDadosNotaFiscal();
    EXPECT_EQ(m->codFornec, 370);
    m->edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje);
    if (m->edt_DataEmi.empty()) m->edt_DataEmi = m->edt_Data;
    m->edt_CategoriaEntrada = 1;
    m->edt_CategoriaEntradaExit();
    db::MemTable& t = m->RxMemoryData;
    EXPECT_EQ(t.RecordCount(), legado ? 2 : 1);
    for (t.First(); !t.Eof(); t.Next()) {
      Digita(t, "ProdutoPara", "22");
      Digita(t, "CfopPara", "1353");
      Digita(t, "IcmsPara", "000");
      Digita(t, "IpiPara", "053");
      Digita(t, "CofinsPara", "50");
      Digita(t, "UnidadeMaterial", "UN");
      Digita(t, "CodigoAlmoxarifado", "30");
      if (legado) Digita(t, "QuantidadeConvertida", "1");  // the legacy screen's clerk types the quantity
    }
    messages->VerifyDone();
    const double nota = Grava(*m, legado);
    ASSERT_GT(nota, 0);
    const std::string n = " FROM TALVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :n";
    const std::string itens = " FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n";
    EXPECT_EQ(Valor("SELECT N.CODIGO_FORNECEDOR" + n, nota), "370.00");
    EXPECT_EQ(Valor("SELECT N.VALOR_TOTAL" + n, nota), c.total);
    EXPECT_EQ(Valor("SELECT COUNT(*)" + itens, nota), "1.00");
    EXPECT_EQ(Valor("SELECT SUM(VALOR_TOTAL)" + itens, nota), c.total);
    EXPECT_EQ(Valor("SELECT SUM(VALOR_ICMS_NFE)" + itens, nota), c.icms);
    EXPECT_EQ(Valor("SELECT SUM(VALOR) FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :n", nota), c.total);
    // A service: no products on the header, the service's value instead (category 1 is not a service
    // category); the item's goods value is the service's, at the document's rate.
    EXPECT_EQ(Valor("SELECT N.TOTAL_PRODUTOS" + n, nota), "0.00");
    EXPECT_EQ(Valor("SELECT N.VALOR_SERVICO" + n, nota), c.total);
    // The header's closing finds its totals equal to its items'.
    Sql("BEGIN TALVO_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:n); END;", {{"n", db::Value(nota)}});
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = :n"
                    " AND TIPO_DIVERGENCIA = 'VL'",
                    nota),
              "0.00");
    EXPECT_EQ(Valor("SELECT SUM(VALOR_MERCADORIA)" + itens, nota), c.total);
    EXPECT_EQ(Valor("SELECT MAX(ICMS)" + itens, nota), "12.00");
  }
}

// The NF-e 3.10 of the same shape through the 3.10 screen: the same invoice, to the cent.
TEST_F(ImportacaoXmlGravacaoTotais, TheThreeTenSaveMakesTheSameInvoice) {
  auto m = Carrega(Documento(6551,
                             {{"CX-30", "289.00", "5.00", "11.89", "", "", "34.68", "", "5.00", "14.45", "4.77", "21.96"},
                              {"FT-48", "150.00", "", "", "2.00", "1.00", "18.00", "", "10.00", "15.00", "2.48", "11.40"}},
                             {"439.00", "5.00", "11.89", "2.00", "1.00", "0.00", "29.45", "478.34"},
                             {{"2026-04-09", "239.17"}, {"2026-05-09", "239.17"}}, "3.10"),
                   {{"20", "000", "050"}, {"21", "000", "050"}}, compras::ImportacaoXml::Geracao::V2);
  const double nota = Grava(*m);
  ASSERT_GT(nota, 0);
  EXPECT_EQ(Itens(nota), (std::vector<std::string>{"20 000 | 11.89 0.00 0.00 | 5 14.45", "21 000 | 0.00 0.00 3.00 | 10 15.00"}));
  const std::string n = " FROM TALVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :n";
  EXPECT_EQ(Valor("SELECT N.TOTAL_PRODUTOS - N.DESCONTOS + (SELECT SUM(I.VALOR_FRETE) FROM TALVO_MAT.ITEM_ENTRADA I"
                  " WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) + N.DESPESAS_ACESSORIAS + N.VALOR_IPI +"
                  " N.SUBSTITUICAO_ICMS" + n,
                  nota),
            "478.34");
  EXPECT_EQ(Valor("SELECT SUM(VALOR) FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :n", nota), "478.34");
  EXPECT_EQ(Valor("SELECT N.SEQUENCIAL_TRANSPORTADORA" + n, nota), "3702.00");
}

// A document whose lines carry part of the freight the total names cannot make an invoice equal to
// it: refused with both figures, nothing written.
TEST_F(ImportacaoXmlGravacaoTotais, FreightTheLinesDoNotAddUpToIsRefusedWithTheFigures) {
  auto m = Carrega(Documento(6601,
                             {{"CX-30", "100.00", "", "1.00", "", "", "12.00", "", "", "", "1.65", "7.60"},
                              {"FT-48", "50.00", "", "", "", "", "6.00", "", "", "", "0.83", "3.80"}},
                             {"150.00", "0.00", "3.00", "0.00", "0.00", "0.00", "0.00", "153.00"},
                             {{"2026-04-09", "153.00"}}),
                   {{"20", "000", "053"}, {"21", "000", "053"}});
  std::string erro;
  try {
    m->GravaNota();
  } catch (const std::exception& e) {
    erro = e.what();
  }
  EXPECT_EQ(erro, "Erro ao importar nota 6601 - O frete dos itens, 1,00, não confere com o frete do documento, 3,00:"
                  " o valor da nota ficaria diferente do documento (153,00).");
  EXPECT_EQ(session->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 6601").AsFloat(), 0);
}

// The supplier's second document (a new key, the same shape): its lines are mapped from what the first
// save taught (the IPI pair stored as "000" where the register keeps "00"), without a box, and both
// items come in with their IPI.
TEST_F(ImportacaoXmlGravacaoTotais, ASecondDocumentOfTheSupplierBringsEveryItemWithItsTaxes) {
  const std::vector<LinhaNFe> linhas{{"CX-30", "100.00", "", "", "", "", "12.00", "", "10.00", "10.00", "1.65", "7.60"},
                                     {"FT-48", "50.00", "", "", "", "", "6.00", "", "10.00", "5.00", "0.83", "3.80"}};
  const TotalNFe total{"150.00", "0.00", "0.00", "0.00", "0.00", "0.00", "15.00", "165.00"};
  {
    auto primeira = Carrega(Documento(6701, linhas, total, {{"2026-04-09", "165.00"}}),
                            {{"20", "000", "00"}, {"21", "000", "00"}});
    ASSERT_GT(Grava(*primeira), 0);
  }
  auto segunda = Carrega(Documento(6702, linhas, total, {{"2026-04-09", "165.00"}}), {{nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}});
  messages->VerifyDone();  // no "IPI inválido." while the lines are mapped
  std::string linhasMapeadas;
  db::MemTable& t = segunda->RxMemoryData;
  for (t.First(); !t.Eof(); t.Next())
    linhasMapeadas += t.FieldByName("ProdutoPara").AsString() + " " + t.FieldByName("IpiPara").AsString() + " " +
                      Centavos(t.FieldByName("ValorIPI").AsFloat()) + ";";
  EXPECT_EQ(linhasMapeadas, "20 00 10.00;21 00 5.00;");
  const double nota = Grava(*segunda);
  ASSERT_GT(nota, 0);
  EXPECT_EQ(Itens(nota), (std::vector<std::string>{"20 000 | 0.00 0.00 0.00 | 10 10.00", "21 000 | 0.00 0.00 0.00 | 10 5.00"}));
}

}  // namespace
}  // namespace nota_entrada_teste::carga
