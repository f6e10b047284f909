// Structure of the CT-e layouts 2.00, 3.00 and 4.00 as the published layout manual gives
// it, as data: one line per element with its children in order. A child is "name" (once),
// "name?" (optional), "name*" (any number), "name+" (at least one); "a|b" is a choice.
// "@name" is a required attribute. Leaves are not listed; every leaf must hold a value
// without blanks at either end, and the patterns below apply by element name.
#include "platform/fiscal/CTeLayout.h"

namespace fiscal {

#define CTE_COMMON_STRUCTURE \
  "toma3: toma\n" \
  "toma4: toma CNPJ|CPF IE? xNome xFant? fone? enderToma email?\n" \
  "enderToma: xLgr nro xCpl? xBairro cMun xMun CEP? UF cPais? xPais?\n" \
  "enderReme: xLgr nro xCpl? xBairro cMun xMun CEP? UF cPais? xPais?\n" \
  "enderExped: xLgr nro xCpl? xBairro cMun xMun CEP? UF cPais? xPais?\n" \
  "enderReceb: xLgr nro xCpl? xBairro cMun xMun CEP? UF cPais? xPais?\n" \
  "enderDest: xLgr nro xCpl? xBairro cMun xMun CEP? UF cPais? xPais?\n" \
  "enderEmit: xLgr nro xCpl? xBairro cMun xMun CEP? UF fone?\n" \
  "compl: xCaracAd? xCaracSer? xEmi? xObs? ObsCont* ObsFisco*\n" \
  "ObsCont: @xCampo xTexto\n" \
  "exped: CNPJ|CPF IE? xNome fone? enderExped email?\n" \
  "receb: CNPJ|CPF IE? xNome fone? enderReceb email?\n" \
  "vPrest: vTPrest vRec Comp*\n" \
  "Comp: xNome vComp\n" \
  "imp: ICMS vTotTrib? infAdFisco? ICMSUFFim?\n" \
  "ICMS: ICMS00|ICMS20|ICMS45|ICMS60|ICMS90|ICMSOutraUF|ICMSSN\n" \
  "ICMS00: CST vBC pICMS vICMS\n" \
  "ICMS20: CST pRedBC vBC pICMS vICMS vICMSDeson? cBenef?\n" \
  "ICMS45: CST vICMSDeson? cBenef?\n" \
  "ICMS60: CST vBCSTRet vICMSSTRet pICMSSTRet vCred? vICMSDeson? cBenef?\n" \
  "ICMS90: CST pRedBC? vBC pICMS vICMS vCred? vICMSDeson? cBenef?\n" \
  "ICMSOutraUF: CST pRedBCOutraUF? vBCOutraUF pICMSOutraUF vICMSOutraUF vICMSDeson? cBenef?\n" \
  "ICMSSN: CST indSN\n" \
  "ICMSUFFim: vBCUFFim pFCPUFFim pICMSUFFim pICMSInter pICMSInterPart? vFCPUFFim vICMSUFFim vICMSUFIni\n" \
  "infCarga: vCarga? proPred xOutCat? infQ+ vCargaAverb?\n" \
  "infQ: cUnid tpMed qCarga\n" \
  "infNFe: chave PIN? dPrev?\n" \
  "infOutros: tpDoc descOutros? nDoc? dEmi? vDocFisc? dPrev?\n" \
  "idDocAnt: idDocAntPap* idDocAntEle*\n" \
  "infModal: @versaoModal rodo\n" \
  "cobr: fat? dup*\n" \
  "fat: nFat? vOrig? vDesc? vLiq?\n" \
  "tomaICMS: refNFe|refNF|refCte\n" \
  "refNF: CNPJ|CPF mod serie subserie? nro valor dEmi\n" \
  "infCteAnu: chCte dEmi\n" \
  "infRespTec: CNPJ xContato email fone idCSRT? hashCSRT?\n"

const char* const kCTeStructure200 = CTE_COMMON_STRUCTURE
    "CTe: infCte Signature?\n"
    "infCte: @versao @Id ide compl? emit rem? exped? receb? dest? vPrest imp infCTeNorm? infCteComp* infCteAnu? autXML* infRespTec?\n"
    "ide: cUF cCT CFOP natOp forPag mod serie nCT dhEmi tpImp tpEmis cDV tpAmb tpCTe procEmi verProc refCTE? cMunEnv xMunEnv UFEnv modal tpServ cMunIni xMunIni UFIni cMunFim xMunFim UFFim retira xDetRetira? toma03|toma4 dhCont? xJust?\n"
    "toma03: toma\n"
    "emit: CNPJ IE xNome xFant? enderEmit\n"
    "rem: CNPJ|CPF IE? xNome xFant? fone? enderReme email? locColeta? infNF* infNFe* infOutros*\n"
    "locColeta: CNPJ|CPF? xNome xLgr nro xCpl? xBairro cMun xMun UF\n"
    "dest: CNPJ|CPF IE? xNome fone? ISUF? enderDest email?\n"
    "infNF: nRoma? nPed? mod serie nDoc dEmi vBC vICMS vBCST vST vProd vNF nCFOP nPeso? PIN? locRet?\n"
    "locRet: CNPJ|CPF? xNome xLgr nro xCpl? xBairro cMun xMun UF\n"
    "infCTeNorm: infCarga contQt* emiDocAnt* seg* infModal peri* veicNovos* cobr? infCteSub?\n"
    "emiDocAnt: CNPJ|CPF IE UF xNome idDocAnt+\n"
    "idDocAntEle: chave\n"
    "seg: respSeg xSeg? nApol? nAver? vCarga?\n"
    "rodo: RNTRC dPrev lota CIOT? occ* valePed* veic* lacRodo* moto*\n"
    "valePed: CNPJForn nCompra? CNPJPg?\n"
    "veic: cInt? RENAVAM placa tara capKG capM3 tpProp tpVeic tpRod tpCar UF prop?\n"
    "prop: CPF|CNPJ RNTRC xNome IE UF tpProp\n"
    "moto: xNome CPF\n"
    "infCteSub: chCte refCteAnu? tomaICMS?\n"
    "infCteComp: chave vPresComp? impComp?\n"
    "vPresComp: vTPrest compComp*\n"
    "compComp: xNome vComp\n";

#define CTE_STRUCTURE_3_4 \
  "CTe: infCte infCTeSupl Signature?\n" \
  "infCTeSupl: qrCodCTe\n" \
  "rem: CNPJ|CPF IE? xNome xFant? fone? enderReme email?\n" \
  "dest: CNPJ|CPF IE? xNome fone? ISUF? enderDest email?\n" \
  "infNF: nRoma? nPed? mod serie nDoc dEmi vBC vICMS vBCST vST vProd vNF nCFOP nPeso? PIN? dPrev?\n" \
  "infDoc: infNF* infNFe* infOutros*\n" \
  "docAnt: emiDocAnt+\n" \
  "emiDocAnt: CNPJ|CPF IE? UF? xNome idDocAnt+\n" \
  "idDocAntEle: chCTe\n" \
  "rodo: RNTRC occ*\n" \
  "infServVinc: infCTeMultimodal+\n" \
  "infCTeMultimodal: chCTeMultimodal\n" \
  "infCteComp: chCTe\n"

const char* const kCTeStructure300 = CTE_COMMON_STRUCTURE CTE_STRUCTURE_3_4
    "infCte: @versao @Id ide compl? emit rem? exped? receb? dest? vPrest imp infCTeNorm? infCteComp? infCteAnu? autXML* infRespTec?\n"
    "ide: cUF cCT CFOP natOp mod serie nCT dhEmi tpImp tpEmis cDV tpAmb tpCTe procEmi verProc indGlobalizado? cMunEnv xMunEnv UFEnv modal tpServ cMunIni xMunIni UFIni cMunFim xMunFim UFFim retira xDetRetira? indIEToma toma3|toma4 dhCont? xJust?\n"
    "emit: CNPJ IE IEST? xNome xFant? enderEmit\n"
    "infCTeNorm: infCarga infDoc? docAnt? infModal veicNovos* cobr? infCteSub? infGlobalizado? infServVinc?\n"
    "infCteSub: chCte refCteAnu? tomaICMS?\n";

const char* const kCTeStructure400 = CTE_COMMON_STRUCTURE CTE_STRUCTURE_3_4
    "infCte: @versao @Id ide compl? emit rem? exped? receb? dest? vPrest imp infCTeNorm? infCteComp* autXML* infRespTec?\n"
    "ide: cUF cCT CFOP natOp mod serie nCT dhEmi tpImp tpEmis cDV tpAmb tpCTe procEmi verProc indGlobalizado? cMunEnv xMunEnv UFEnv modal tpServ cMunIni xMunIni UFIni cMunFim xMunFim UFFim retira xDetRetira? indIEToma toma3|toma4 dhCont? xJust?\n"
    "emit: CNPJ|CPF IE IEST? xNome xFant? enderEmit CRT\n"
    "infCTeNorm: infCarga infDoc? docAnt? infModal veicNovos* cobr? infCteSub? infGlobalizado? infServVinc?\n"
    "infCteSub: chCte indAlteraToma? tomaICMS?\n";

// Value patterns by element name (the whole text must match).
const char* const kCTePatterns = R"TABLE(
cUF            [0-9]{2}
cCT            [0-9]{8}
CFOP           [123567][0-9]{3}
mod            57|0[14]|55|[0-9]{2}
serie          0|[1-9][0-9]{0,2}
nCT            [1-9][0-9]{0,8}
tpImp          [12]
tpEmis         [1-8]
cDV            [0-9]
tpAmb          [12]
tpCTe          [0-3]
procEmi        [0-3]
cMunEnv        [0-9]{7}
cMunIni        [0-9]{7}
cMunFim        [0-9]{7}
cMun           [0-9]{7}
UFEnv          AC|AL|AM|AP|BA|CE|DF|ES|GO|MA|MG|MS|MT|PA|PB|PE|PI|PR|RJ|RN|RO|RR|RS|SC|SE|SP|TO|EX
UFIni          AC|AL|AM|AP|BA|CE|DF|ES|GO|MA|MG|MS|MT|PA|PB|PE|PI|PR|RJ|RN|RO|RR|RS|SC|SE|SP|TO|EX
UFFim          AC|AL|AM|AP|BA|CE|DF|ES|GO|MA|MG|MS|MT|PA|PB|PE|PI|PR|RJ|RN|RO|RR|RS|SC|SE|SP|TO|EX
UF             AC|AL|AM|AP|BA|CE|DF|ES|GO|MA|MG|MS|MT|PA|PB|PE|PI|PR|RJ|RN|RO|RR|RS|SC|SE|SP|TO|EX
modal          0[1-6]
tpServ         [0-4]
retira         [01]
indIEToma      [129]
toma           [0-4]
CNPJ           [0-9]{14}
CPF            [0-9]{11}
CEP            [0-9]{8}
IE             ISENTO|[0-9]{2,14}
CRT            [1-4]
chave          [0-9]{44}
chCTe          [0-9]{44}
chCte          [0-9]{44}
chCTeMultimodal [0-9]{44}
refNFe         [0-9]{44}
refCte         [0-9]{44}
refCteAnu      [0-9]{44}
vTPrest        0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vRec           0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vComp          0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vBC            0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vICMS          0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vBCST          0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vST            0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vProd          0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vNF            0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vCarga         0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vDocFisc       0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vBCSTRet       0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vICMSSTRet     0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vBCOutraUF     0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vICMSOutraUF   0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vICMSDeson     0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vOrig          0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vDesc          0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vLiq           0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vBCUFFim       0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vICMSUFFim     0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vICMSUFIni     0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
vFCPUFFim      0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
valor          0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
pICMS          0|0\.[0-9]{2}|[1-9][0-9]{0,2}(\.[0-9]{2})?
pRedBC         0|0\.[0-9]{2}|[1-9][0-9]{0,2}(\.[0-9]{2})?
pICMSSTRet     0|0\.[0-9]{2}|[1-9][0-9]{0,2}(\.[0-9]{2})?
pRedBCOutraUF  0|0\.[0-9]{2}|[1-9][0-9]{0,2}(\.[0-9]{2})?
pICMSOutraUF   0|0\.[0-9]{2}|[1-9][0-9]{0,2}(\.[0-9]{2})?
pICMSUFFim     0|0\.[0-9]{2}|[1-9][0-9]{0,2}(\.[0-9]{2})?
pICMSInter     0|0\.[0-9]{2}|[1-9][0-9]{0,2}(\.[0-9]{2})?
pICMSInterPart 0|0\.[0-9]{2}|[1-9][0-9]{0,2}(\.[0-9]{2})?
pFCPUFFim      0|0\.[0-9]{2}|[1-9][0-9]{0,2}(\.[0-9]{2})?
qCarga         0|0\.[0-9]{4}|[1-9][0-9]{0,10}(\.[0-9]{4})?
dEmi           [0-9]{4}-[0-9]{2}-[0-9]{2}
dPrev          [0-9]{4}-[0-9]{2}-[0-9]{2}
tpVeic         [01]
tpProp         [PT0-2]
indSN          1
respSeg        [0-5]
qrCodCTe       (HTTPS?|https?)://.*\?chCTe=[0-9]{44}&tpAmb=[12](&sign=.*)?
)TABLE";

}  // namespace fiscal
