// The unattended CT-e import of company 1: the freight service 13343 is kept in warehouse 13340
// (its own warehouse, where the CT-e's line goes); category 13343 "Frete sobre compras", a service
// category, charges the freight to account 13360; and the sales parameters send the freight platform's CT-e to that
// category with the account 13360 and the cost object 13361 "Expedição". The platform's
// complementary CT-e 6428 of the carrier Serra Verde (supplier 13320), issued on 28/12/2026 for
// R$ 180,00, waits on the purchase list's "Multi CTe" page to be imported.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {

const char* const kChaveCte6428 = "50261213320456000180570010000064281133200038";
const char* const kCte6428 =
    "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"><CTe><infCte Id=\"CTe5026121332"
    "0456000180570010000064281133200038\" versao=\"3.00\"><ide><cUF>50</cUF><cCT>13320003</cCT><CFOP>535"
    "3</CFOP><natOp>Prestacao de servico de transporte</natOp><mod>57</mod><serie>1</serie><nCT>6428<"
    "/nCT><dhEmi>2026-12-28T11:00:00-04:00</dhEmi><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>9</cDV><tpAm"
    "b>2</tpAmb><tpCTe>0</tpCTe><procEmi>0</procEmi><verProc>SerraVerde 2.1</verProc><cMunEnv>5002704"
    "</cMunEnv><xMunEnv>Campo Grande</xMunEnv><UFEnv>MS</UFEnv><modal>01</modal><tpServ>0</tpServ><cM"
    "unIni>5002704</cMunIni><xMunIni>Campo Grande</xMunIni><UFIni>MS</UFIni><cMunFim>5002704</cMunFim"
    "><xMunFim>Campo Grande</xMunFim><UFFim>MS</UFFim><retira>1</retira><indIEToma>1</indIEToma><toma"
    "3><toma>3</toma></toma3></ide><emit><CNPJ>13320456000180</CNPJ><IE>283320456</IE><xNome>Serra Ve"
    "rde Embalagens e Transportes Ltda</xNome><enderEmit><xLgr>Rua das Paineiras</xLgr><nro>320</nro>"
    "<xBairro>Distrito Industrial</xBairro><cMun>5002704</cMun><xMun>Campo Grande</xMun><CEP>79114000"
    "</CEP><UF>MS</UF></enderEmit></emit><rem><CNPJ>13320456000180</CNPJ><IE>283320456</IE><xNome>Ser"
    "ra Verde Embalagens e Transportes Ltda</xNome><enderReme><xLgr>Rua das Paineiras</xLgr><nro>320<"
    "/nro><xBairro>Distrito Industrial</xBairro><cMun>5002704</cMun><xMun>Campo Grande</xMun><UF>MS</"
    "UF></enderReme></rem><dest><CNPJ>11222333000181</CNPJ><IE>281112223</IE><xNome>Frigorifico Serra"
    " Azul Ltda</xNome><enderDest><xLgr>Rodovia BR-163</xLgr><nro>1200</nro><xBairro>Zona Rural</xBai"
    "rro><cMun>5002704</cMun><xMun>Campo Grande</xMun><UF>MS</UF></enderDest></dest><vPrest><vTPrest>"
    "180.00</vTPrest><vRec>180.00</vRec><Comp><xNome>Frete peso</xNome><vComp>150.00</vComp></Comp><C"
    "omp><xNome>Pedagio</xNome><vComp>30.00</vComp></Comp></vPrest><imp><ICMS><ICMS00><CST>00</CST><v"
    "BC>180.00</vBC><pICMS>12.00</pICMS><vICMS>21.60</vICMS></ICMS00></ICMS></imp><infCTeNorm><infCar"
    "ga><vCarga>2100.00</vCarga><proPred>Embalagens</proPred><infQ><cUnid>01</cUnid><tpMed>PESO BRUTO"
    "</tpMed><qCarga>420.0000</qCarga></infQ></infCarga><infModal versaoModal=\"3.00\"><rodo><RNTRC>133"
    "20456</RNTRC></rodo></infModal><cobr><fat><nFat>6428</nFat><vOrig>180.00</vOrig><vDesc>0.00</vDe"
    "sc><vLiq>180.00</vLiq></fat><dup><nDup>001</nDup><dVenc>2027-01-27</dVenc><vDup>180.00</vDup></d"
    "up></cobr></infCTeNorm></infCte></CTe><protCTe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>"
    "MS-CTe-3.00</verAplic><chCTe>50261213320456000180570010000064281133200038</chCTe><dhRecbto>2026-"
    "12-28T11:04:00-04:00</dhRecbto><nProt>150260000642801</nProt><digVal>Tc8pW2zN6qA1bV4sJ0xR9mE3kLo"
    "=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe></cte"
    "Proc>";

}  // namespace

void SeedImportacaoCTeAutomatica(db::Connection& c, const std::string&) {
  c.Execute("UPDATE TALVO_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 13340 WHERE CODIGO_MATERIAL = 13343");
  c.Execute("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) SELECT 13340, 13343, 1"
            " FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.ESTOQUE WHERE CODIGO_ALMOXARIFADO = 13340"
            " AND CODIGO_MATERIAL = 13343)");
  // A service category: the CT-e's header carries the freight as its service value, which the
  // closing's validation finds again in its item.
  c.Execute("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET EMPENHO_FRETE = 13360, SERVICOS = 1"
            " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 13343");
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 13343, MULTICTE_CONTA_CONTABIL = 13360,"
            " MULTICTE_OBJETO_CUSTO = 13361, MULTICTE_COMP_CATEGORIA = 13343 WHERE CODIGO_EMPRESA = 1");
  c.ExecuteWith("INSERT INTO TALVO_VEN.MULTICTE_COMPLEMENTAR (ID_MULTICTE_COMPLEMENTAR, PROTOCOLO_INTEGRACAO,"
                " CTE_SITUACAO, CTE_NUMERO, CTE_SERIE, CTE_CHAVE_ACESSO, CTE_DATA_EMISSAO, CTE_XML, CTE_FINALIZADO)"
                " VALUES (6428, 6428, 'A', 6428, '1', :k, TO_DATE('2026-12-28 11:00', 'YYYY-MM-DD HH24:MI'), :x, 0)",
                {{"k", std::string(kChaveCte6428)}, {"x", std::string(kCte6428)}});
}

}  // namespace database::demo
