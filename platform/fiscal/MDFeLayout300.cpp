// MDF-e layout 3.00 as data: the keys and blocks of the document text, and the structure
// of the messages after the published layout manual (technical notes 2021.001, 2021.002
// and 2022.001 included).
#include "platform/fiscal/MDFeLayout.h"

namespace fiscal {

// Blocks of the text:
//   name  parent  instance  needs  flags
// "-" for an empty column; flags: once, absent (not in layout 3.00).
extern const char* const kMDFeBlocks300;
const char* const kMDFeBlocks300 = R"TABLE(
enviMDFe        -               -                                               -                                  once
infMunCarrega   -               ide/infMunCarrega[]                             -                                  -
infPercurso     -               ide/infPercurso[]                               -                                  -
infMunDescarga  -               infDoc/infMunDescarga[]                         -                                  -
infCTe          infMunDescarga  infDoc/infMunDescarga[]/infCTe[]                -                                  -
infCT           infMunDescarga  -                                               -                                  absent
infNFe          infMunDescarga  infDoc/infMunDescarga[]/infNFe[]                -                                  -
infNF           infMunDescarga  -                                               -                                  absent
lacres          -               lacres[]                                        -                                  -
Rodo            -               infModal/rodo                                   -                                  once
infCIOT         -               infModal/rodo/infANTT/infCIOT[]                 -                                  -
condutor        -               infModal/rodo/veicTracao/condutor[]             -                                  -
veicReboque     -               infModal/rodo/veicReboque[]                     -                                  -
disp            -               infModal/rodo/infANTT/valePed/disp[]            -                                  -
infContratante  -               infModal/rodo/infANTT/infContratante[]          -                                  -
seg             -               seg[]                                           -                                  -
NAVER           seg             -                                               -                                  -
infPag          -               infModal/rodo/infANTT/infPag[]                  -                                  -
Comp            -               infModal/rodo/infANTT/infPag[]/Comp[]           infModal/rodo/infANTT/infPag[]     -
infPrazo        -               infModal/rodo/infANTT/infPag[]/infPrazo[]       infModal/rodo/infANTT/infPag[]     -
)TABLE";

// Keys of the text: key, path from infMDFe ("#" read by the converter, "-" a key layout
// 3.00 no longer has), block. The number after the name is the field's number in the
// layout; road-modal keys carry "rodo" before it.
extern const char* const kMDFeFields300;
const char* const kMDFeFields300 = R"TABLE(
idLote                  #                                                       enviMDFe
versao                  #                                                       enviMDFe
versao_2                @versao                                                 enviMDFe
id_3                    @Id                                                     enviMDFe
cUF_5                   ide/cUF                                                 enviMDFe
tpAmb_6                 ide/tpAmb                                               enviMDFe
tpEmit_7                ide/tpEmit                                              enviMDFe
tpTransp_20             ide/tpTransp                                            enviMDFe
mod_8                   ide/mod                                                 enviMDFe
serie_9                 ide/serie                                               enviMDFe
nMDF_10                 ide/nMDF                                                enviMDFe
cMDF_11                 ide/cMDF                                                enviMDFe
cDV_12                  ide/cDV                                                 enviMDFe
modal_13                ide/modal                                               enviMDFe
dhEmi_14                ide/dhEmi                                               enviMDFe
tpEmis_15               ide/tpEmis                                              enviMDFe
procEmi_16              ide/procEmi                                             enviMDFe
verProc_17              ide/verProc                                             enviMDFe
UFIni_18                ide/UFIni                                               enviMDFe
UFFim_19                ide/UFFim                                               enviMDFe
CNPJ_26                 emit/CNPJ                                               enviMDFe
IE_27                   emit/IE                                                 enviMDFe
xNome_28                emit/xNome                                              enviMDFe
xFant_29                emit/xFant                                              enviMDFe
xLgr_31                 emit/enderEmit/xLgr                                     enviMDFe
nro_32                  emit/enderEmit/nro                                      enviMDFe
xCpl_33                 emit/enderEmit/xCpl                                     enviMDFe
xBairro_34              emit/enderEmit/xBairro                                  enviMDFe
cMun_35                 emit/enderEmit/cMun                                     enviMDFe
xMun_36                 emit/enderEmit/xMun                                     enviMDFe
CEP_37                  emit/enderEmit/CEP                                      enviMDFe
UF_38                   emit/enderEmit/UF                                       enviMDFe
fone_39                 emit/enderEmit/fone                                     enviMDFe
email_40                emit/enderEmit/email                                    enviMDFe
versaoModal_42          infModal/@versaoModal                                   enviMDFe
qCTe_69                 tot/qCTe                                                enviMDFe
qCT_70                  -                                                       enviMDFe
qNFe_71                 tot/qNFe                                                enviMDFe
qNF_72                  -                                                       enviMDFe
vCarga_73               tot/vCarga                                              enviMDFe
cUnid_74                tot/cUnid                                               enviMDFe
qCarga_75               tot/qCarga                                              enviMDFe
infAdFisco_79           infAdic/infAdFisco                                      enviMDFe
infCpl_80               infAdic/infCpl                                          enviMDFe
CNPJ_179                infRespTec/CNPJ                                         enviMDFe
xContato_180            infRespTec/xContato                                     enviMDFe
email_181               infRespTec/email                                        enviMDFe
fone_182                infRespTec/fone                                         enviMDFe
idCSRT_183              infRespTec/idCSRT                                       enviMDFe
hashCSRT_184            infRespTec/hashCSRT                                     enviMDFe
tpCarga_200             prodPred/tpCarga                                        enviMDFe
xProd_201               prodPred/xProd                                          enviMDFe
cEAN_202                prodPred/cEAN                                           enviMDFe
NCM_203                 prodPred/NCM                                            enviMDFe
CEP_204                 prodPred/infLotacao/infLocalCarrega/CEP                 enviMDFe
CEP_207                 prodPred/infLotacao/infLocalDescarrega/CEP              enviMDFe
cMunCarrega_21          ide/infMunCarrega[]/cMunCarrega                         infMunCarrega
xMunCarrega_22          ide/infMunCarrega[]/xMunCarrega                         infMunCarrega
UFPer_24                ide/infPercurso[]/UFPer                                 infPercurso
cMunDescarga_46         infDoc/infMunDescarga[]/cMunDescarga                    infMunDescarga
xMunDescarga_47         infDoc/infMunDescarga[]/xMunDescarga                    infMunDescarga
chCTe_49                infDoc/infMunDescarga[]/infCTe[]/chCTe                  infCTe
nCT_52                  -                                                       infCT
serie_53                -                                                       infCT
dEmi_55                 -                                                       infCT
vCarga_56               -                                                       infCT
chNFe_58                infDoc/infMunDescarga[]/infNFe[]/chNFe                  infNFe
SegCodBarra_59          infDoc/infMunDescarga[]/infNFe[]/SegCodBarra            infNFe
CNPJ_61                 -                                                       infNF
UF_62                   -                                                       infNF
nNF_63                  -                                                       infNF
serie_64                -                                                       infNF
dEmi_65                 -                                                       infNF
vNF_66                  -                                                       infNF
PIN_67                  -                                                       infNF
nLacre_77               lacres[]/nLacre                                         lacres
RNTRC_rodo_2            infModal/rodo/infANTT/RNTRC                             Rodo
cInt_rodo_5             infModal/rodo/veicTracao/cInt                           Rodo
placa_rodo_6            infModal/rodo/veicTracao/placa                          Rodo
tara_rodo_7             infModal/rodo/veicTracao/tara                           Rodo
capKG_rodo_8            infModal/rodo/veicTracao/capKG                          Rodo
capM3_rodo_9            infModal/rodo/veicTracao/capM3                          Rodo
CPF_rodo_28             infModal/rodo/veicTracao/prop/CPF                       Rodo
CNPJ_rodo_29            infModal/rodo/veicTracao/prop/CNPJ                      Rodo
RNTRC_rodo_11           infModal/rodo/veicTracao/prop/RNTRC                     Rodo
xNome_rodo_30           infModal/rodo/veicTracao/prop/xNome                     Rodo
IE_rodo_31              infModal/rodo/veicTracao/prop/IE                        Rodo
UF_rodo_32              infModal/rodo/veicTracao/prop/UF                        Rodo
tpProp_33               infModal/rodo/veicTracao/prop/tpProp                    Rodo
tpRod_rodo_34           infModal/rodo/veicTracao/tpRod                          Rodo
tpCar_rodo_35           infModal/rodo/veicTracao/tpCar                          Rodo
UF_rodo_36              infModal/rodo/veicTracao/UF                             Rodo
CATEGCOMBVEIC_RODO_213  infModal/rodo/infANTT/valePed/categCombVeic             Rodo
CIOT_rodo_3             infModal/rodo/infANTT/infCIOT[]/CIOT                    infCIOT
CNPJ_rodo_161           infModal/rodo/infANTT/infCIOT[]/CNPJ                    infCIOT
xNome_rodo_13           infModal/rodo/veicTracao/condutor[]/xNome               condutor
CPF_rodo_14             infModal/rodo/veicTracao/condutor[]/CPF                 condutor
cInt_rodo_16            infModal/rodo/veicReboque[]/cInt                        veicReboque
placa_rodo_17           infModal/rodo/veicReboque[]/placa                       veicReboque
tara_rodo_18            infModal/rodo/veicReboque[]/tara                        veicReboque
capKG_rodo_19           infModal/rodo/veicReboque[]/capKG                       veicReboque
capM3_rodo_20           infModal/rodo/veicReboque[]/capM3                       veicReboque
CPF_rodo_37             infModal/rodo/veicReboque[]/prop/CPF                    veicReboque
CNPJ_rodo_38            infModal/rodo/veicReboque[]/prop/CNPJ                   veicReboque
RNTRC_rodo_22           infModal/rodo/veicReboque[]/prop/RNTRC                  veicReboque
xNome_rodo_39           infModal/rodo/veicReboque[]/prop/xNome                  veicReboque
IE_rodo_40              infModal/rodo/veicReboque[]/prop/IE                     veicReboque
UF_rodo_41              infModal/rodo/veicReboque[]/prop/UF                     veicReboque
tpProp_42               infModal/rodo/veicReboque[]/prop/tpProp                 veicReboque
tpCar_rodo_43           infModal/rodo/veicReboque[]/tpCar                       veicReboque
UF_rodo_44              infModal/rodo/veicReboque[]/UF                          veicReboque
CNPJForn_rodo_25        infModal/rodo/infANTT/valePed/disp[]/CNPJForn           disp
CNPJPg_rodo_26          infModal/rodo/infANTT/valePed/disp[]/CNPJPg             disp
nCompra_rodo_27         infModal/rodo/infANTT/valePed/disp[]/nCompra            disp
vValePed_rodo_71        infModal/rodo/infANTT/valePed/disp[]/vValePed           disp
tpValePed_rodo_212      infModal/rodo/infANTT/valePed/disp[]/tpValePed          disp
xNome_210               infModal/rodo/infANTT/infContratante[]/xNome            infContratante
CPF_rodo_172            infModal/rodo/infANTT/infContratante[]/CPF              infContratante
CNPJ_rodo_173           infModal/rodo/infANTT/infContratante[]/CNPJ             infContratante
idEstrangeiro_211       infModal/rodo/infANTT/infContratante[]/idEstrangeiro    infContratante
NroContrato_219         infModal/rodo/infANTT/infContratante[]/infContrato/NroContrato      infContratante
vContratoGlobal_220     infModal/rodo/infANTT/infContratante[]/infContrato/vContratoGlobal  infContratante
respSeg_153             seg[]/infResp/respSeg                                   seg
CNPJ_154                seg[]/infResp/CNPJ                                      seg
xSeg_156                seg[]/infSeg/xSeg                                       seg
CNPJ_157                seg[]/infSeg/CNPJ                                       seg
nApol_158               seg[]/nApol                                             seg
nAver_159               seg[]/nAver                                             NAVER
xNome_185               infModal/rodo/infANTT/infPag[]/xNome                    infPag
CPF_186                 infModal/rodo/infANTT/infPag[]/CPF                      infPag
CNPJ_187                infModal/rodo/infANTT/infPag[]/CNPJ                     infPag
idEstrangeiro_188       infModal/rodo/infANTT/infPag[]/idEstrangeiro            infPag
vContrato_189           infModal/rodo/infANTT/infPag[]/vContrato                infPag
indAltoDesemp_214       infModal/rodo/infANTT/infPag[]/indAltoDesemp            infPag
indPag_190              infModal/rodo/infANTT/infPag[]/indPag                   infPag
vAdiant_216             infModal/rodo/infANTT/infPag[]/vAdiant                  infPag
indAntecipaAdiant_217   infModal/rodo/infANTT/infPag[]/indAntecipaAdiant        infPag
tpAntecip_218           infModal/rodo/infANTT/infPag[]/tpAntecip                infPag
codBanco_191            infModal/rodo/infANTT/infPag[]/infBanc/codBanco         infPag
codAgencia_192          infModal/rodo/infANTT/infPag[]/infBanc/codAgencia       infPag
CNPJIPEF_193            infModal/rodo/infANTT/infPag[]/infBanc/CNPJIPEF         infPag
PIX_215                 infModal/rodo/infANTT/infPag[]/infBanc/PIX              infPag
tpComp_194              infModal/rodo/infANTT/infPag[]/Comp[]/tpComp            Comp
vComp_195               infModal/rodo/infANTT/infPag[]/Comp[]/vComp             Comp
xComp_196               infModal/rodo/infANTT/infPag[]/Comp[]/xComp             Comp
nParcela_197            infModal/rodo/infANTT/infPag[]/infPrazo[]/nParcela      infPrazo
dVenc_198               infModal/rodo/infANTT/infPag[]/infPrazo[]/dVenc         infPrazo
vParcela_199            infModal/rodo/infANTT/infPag[]/infPrazo[]/vParcela      infPrazo
)TABLE";

// Element rules: "element [@attribute=pattern ...] : children". A child is a name with
// ? (optional), * (any number), + (one or more); "(a b|c)" is a choice between
// sequences. Elements without a rule are values, checked by the value rules below.
extern const char* const kMDFeRules300;
const char* const kMDFeRules300 = R"RULES(
MDFe : infMDFe infMDFeSupl Signature?
infMDFe @versao=3\.00 @Id=MDFe[0-9]{44} : ide emit infModal infDoc seg* prodPred? tot lacres* autXML* infAdic? infRespTec? infSolicNFF?
ide : cUF tpAmb tpEmit tpTransp? mod serie nMDF cMDF cDV modal dhEmi tpEmis procEmi verProc UFIni UFFim infMunCarrega+ infPercurso* dhIniViagem? indCanalVerde? indCarregaPosterior?
infMunCarrega : cMunCarrega xMunCarrega
infPercurso : UFPer
emit : (CNPJ|CPF) IE? xNome xFant? enderEmit
enderEmit : xLgr nro xCpl? xBairro cMun xMun CEP? UF fone? email?
infModal @versaoModal=3\.00 : rodo
rodo : infANTT? veicTracao veicReboque* codAgPorto? lacRodo*
infANTT : RNTRC? infCIOT* valePed? infContratante* infPag*
infCIOT : CIOT (CPF|CNPJ)
valePed : disp+ categCombVeic?
disp : CNPJForn (CNPJPg|CPFPg)? nCompra vValePed tpValePed?
infContratante : xNome? (CPF|CNPJ|idEstrangeiro) infContrato?
infContrato : NroContrato vContratoGlobal
infPag : xNome? (CPF|CNPJ|idEstrangeiro)? Comp+ vContrato indAltoDesemp? indPag vAdiant? indAntecipaAdiant? infPrazo* tpAntecip? infBanc
Comp : tpComp vComp xComp?
infPrazo : nParcela? dVenc? vParcela
infBanc : (codBanco codAgencia|CNPJIPEF|PIX)
veicTracao : cInt? placa RENAVAM? tara capKG? capM3? prop? condutor+ tpRod tpCar UF?
veicReboque : cInt? placa RENAVAM? tara capKG capM3? prop? tpCar UF?
prop : (CPF|CNPJ) RNTRC xNome IE? UF? tpProp
condutor : xNome CPF
lacRodo : nLacre
infDoc : infMunDescarga+
infMunDescarga : cMunDescarga xMunDescarga infCTe* infNFe* infMDFeTransp*
infCTe : chCTe SegCodBarra? indReentrega?
infNFe : chNFe SegCodBarra? indReentrega?
infMDFeTransp : chMDFe indReentrega?
seg : infResp infSeg? nApol? nAver*
infResp : respSeg (CNPJ|CPF)?
infSeg : xSeg (CNPJ|CPF)
prodPred : tpCarga xProd cEAN? NCM? infLotacao?
infLotacao : infLocalCarrega infLocalDescarrega
infLocalCarrega : (CEP|latitude longitude)
infLocalDescarrega : (CEP|latitude longitude)
tot : qCTe? qNFe? qMDFe? vCarga cUnid qCarga
lacres : nLacre
autXML : (CNPJ|CPF)
infAdic : infAdFisco? infCpl?
infRespTec : CNPJ xContato email fone (idCSRT hashCSRT)?
infSolicNFF : xSolic
infMDFeSupl : qrCodMDFe
eventoMDFe @versao=3\.00 : infEvento Signature?
infEvento @Id=ID[0-9]{52} : cOrgao tpAmb (CNPJ|CPF) chMDFe dhEvento tpEvento nSeqEvento detEvento
detEvento @versaoEvento=3\.00 : (evCancMDFe|evEncMDFe)
evCancMDFe : descEvento nProt xJust
evEncMDFe : descEvento nProt dtEnc cUF cMun indEncPorTerceiro?
consSitMDFe @versao=3\.00 : tpAmb xServ chMDFe
consStatServMDFe @versao=3\.00 : tpAmb xServ
)RULES";

// Value rules: "element pattern" or "parent.element pattern" (the latter wins). The
// pattern is a regular expression for the whole value, or "$min,max": a text of that
// many characters (Latin-1 range, no control characters, no blank at either end).
extern const char* const kMDFeValues300;
const char* const kMDFeValues300 = R"VALUES(
cUF                 11|12|13|14|15|16|17|21|22|23|24|25|26|27|28|29|31|32|33|35|41|42|43|50|51|52|53
cOrgao              11|12|13|14|15|16|17|21|22|23|24|25|26|27|28|29|31|32|33|35|41|42|43|50|51|52|53
tpAmb               1|2
tpEmit              1|2|3
tpTransp            1|2|3
mod                 58
serie               0|[1-9][0-9]{0,2}
nMDF                [1-9][0-9]{0,8}
cMDF                [0-9]{8}
cDV                 [0-9]
modal               1|2|3|4
dhEmi               %datetime
dhIniViagem         %datetime
dhEvento            %datetime
tpEmis              1|2|3
procEmi             0|3
verProc             $1,20
UFIni               %uf
UFFim               %uf
UFPer               %uf
UF                  %uf
cMunCarrega         [0-9]{7}
cMunDescarga        [0-9]{7}
cMun                [0-9]{7}
xMunCarrega         $2,60
xMunDescarga        $2,60
xMun                $2,60
indCanalVerde       1
indCarregaPosterior 1
CNPJ                [0-9]{14}
CPF                 [0-9]{11}
IE                  [0-9]{2,14}|ISENTO
xNome               $2,60
xFant               $1,60
xLgr                $2,60
nro                 $1,60
xCpl                $1,60
xBairro             $2,60
CEP                 [0-9]{8}
fone                [0-9]{7,12}
email               [^@ ]{1,50}@[^@ ]+\.[^@ ]+
RNTRC               [0-9]{8}|ISENTO
CIOT                [0-9]{12}
CNPJForn            [0-9]{14}
CNPJPg              [0-9]{14}
CPFPg               [0-9]{11}
nCompra             [0-9]{1,20}
vValePed            %dec13_2
tpValePed           0[1-9]
categCombVeic       [0-9]{2}
idEstrangeiro       $5,20
NroContrato         $1,20
vContratoGlobal     %dec13_2
tpComp              01|02|03|99
vComp               %dec13_2
xComp               $2,60
vContrato           %dec13_2
indAltoDesemp       1
indPag              0|1
vAdiant             %dec13_2
indAntecipaAdiant   1
nParcela            [0-9]{3}
dVenc               %date
vParcela            %dec13_2
tpAntecip           0|1
codBanco            [0-9]{3,5}
codAgencia          $1,10
CNPJIPEF            [0-9]{14}
PIX                 $2,60
cInt                $1,10
placa               [A-Z]{2,3}[0-9]{4}|[A-Z]{3,4}[0-9]{3}|[A-Z0-9]{7}
RENAVAM             $9,11
tara                0|[1-9][0-9]{0,5}
capKG               0|[1-9][0-9]{0,5}
capM3               0|[1-9][0-9]{0,2}
tpProp              0|1|2
tpRod               01|02|03|04|05|06
tpCar               00|01|02|03|04|05
codAgPorto          $1,16
nLacre              $1,20
chCTe               [0-9]{44}
chNFe               [0-9]{44}
chMDFe              [0-9]{44}
SegCodBarra         [0-9]{36}
indReentrega        1
respSeg             1|2
xSeg                $1,30
nApol               $1,20
nAver               $1,40
tpCarga             0[1-9]|1[01]
prodPred.xProd      $1,120
cEAN                SEM GTIN|[0-9]{8}|[0-9]{12,14}
NCM                 [0-9]{2}|[0-9]{8}
latitude            -?(90|[1-8]?[0-9])\.[0-9]{6}
longitude           -?(180|1[0-7][0-9]|[1-9]?[0-9])\.[0-9]{6}
qCTe                [1-9][0-9]{0,5}
qNFe                [1-9][0-9]{0,5}
qMDFe               [1-9][0-9]{0,5}
vCarga              %dec13_2
cUnid               01|02
qCarga              %dec11_4
infAdFisco          $1,2000
infCpl              $1,5000
xContato            $2,60
idCSRT              [0-9]{3}
hashCSRT            [A-Za-z0-9+/]{27}=
xSolic              $2,2000
qrCodMDFe           https?://[^?]+\?chMDFe=[0-9]{44}&tpAmb=[12](&sign=[A-Za-z0-9+/]+=*)?
tpEvento            110111|110112
nSeqEvento          [1-9][0-9]?
evCancMDFe.descEvento   Cancelamento
evEncMDFe.descEvento    Encerramento
nProt               [0-9]{15}
xJust               $15,255
dtEnc               %date
indEncPorTerceiro   1
consSitMDFe.xServ       CONSULTAR
consStatServMDFe.xServ  STATUS
)VALUES";

// Named patterns used above.
extern const char* const kMDFePatterns300;
const char* const kMDFePatterns300 = R"PATTERNS(
%uf         AC|AL|AM|AP|BA|CE|DF|ES|GO|MA|MG|MS|MT|PA|PB|PE|PI|PR|RJ|RN|RO|RR|RS|SC|SE|SP|TO|EX
%date       20[0-9]{2}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])
%datetime   20[0-9]{2}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])T([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9][-+](0[0-9]|1[0-2]):00
%dec13_2    0|0\.[0-9]{2}|[1-9][0-9]{0,12}(\.[0-9]{2})?
%dec11_4    0|0\.[0-9]{4}|[1-9][0-9]{0,10}(\.[0-9]{4})?
)PATTERNS";

}  // namespace fiscal
