// Field table of the CT-e 3.00 document text, as data: every key the CT-e text
// builder writes for this layout.
//
//   key                    block              path from infCte ("x[]" repeats, "@a" attribute,
//                                             "-" the layout has no such element: dropped)
//
// Block lines: "#block <name> <first element of an occurrence> <block it stands in>".
//
// Layout 3.00 has a single infCteComp, whose chCTe the main group carries (chCTE_1414);
// the complement blocks add only their components, so their chave_467 is dropped.
#include "platform/fiscal/CTeLayout.h"

namespace fiscal {

const char* const kCTeFields300 = R"TABLE(
#block InfNF              infCTeNorm/infDoc/infNF[]                               CTe
#block InfNFe             infCTeNorm/infDoc/infNFe[]                              CTe
#block InfOutros          infCTeNorm/infDoc/infOutros[]                           CTe
#block Comp               vPrest/Comp[]                                           CTe
#block infQ               infCTeNorm/infCarga/infQ[]                              CTe
#block emiDocAnt          infCTeNorm/docAnt/emiDocAnt[]                           CTe
#block idDocAntEle        infCTeNorm/docAnt/emiDocAnt[]/idDocAnt/idDocAntEle[]    emiDocAnt
#block infCTeMultimodal   infCTeNorm/infServVinc/infCTeMultimodal[]               CTe
#block infCTeComp         infCteComp[]                                            CTe
#block compComp           vPrest/Comp[]                                           CTe
#block ObsCont            compl/ObsCont[]                                         CTe
versao_2                 CTe                @versao
id_3                     CTe                @Id
cUF_5                    CTe                ide/cUF
cCT_6                    CTe                ide/cCT
CFOP_7                   CTe                ide/CFOP
natOp_8                  CTe                ide/natOp
mod_10                   CTe                ide/mod
serie_11                 CTe                ide/serie
nCT_12                   CTe                ide/nCT
dhEmi_13                 CTe                ide/dhEmi
tpImp_14                 CTe                ide/tpImp
tpEmis_15                CTe                ide/tpEmis
cDV_16                   CTe                ide/cDV
tpAmb_17                 CTe                ide/tpAmb
tpCTE_18                 CTe                ide/tpCTe
chCTE_1414               CTe                infCteComp[]/chCTe
procEmi_19               CTe                ide/procEmi
verProc_20               CTe                ide/verProc
cMunEnv_672              CTe                ide/cMunEnv
xMunEnv_673              CTe                ide/xMunEnv
UFEnv_674                CTe                ide/UFEnv
modal_25                 CTe                ide/modal
tpServ_26                CTe                ide/tpServ
cMunIni_27               CTe                ide/cMunIni
xMunIni_28               CTe                ide/xMunIni
UFini_29                 CTe                ide/UFIni
cMunFim_30               CTe                ide/cMunFim
xMunFim_31               CTe                ide/xMunFim
UFFim_32                 CTe                ide/UFFim
retira_33                CTe                ide/retira
indIEToma_1406           CTe                ide/indIEToma
toma_36                  CTe                ide/toma3/toma
toma_38                  CTe                ide/toma4/toma
cnpj_39                  CTe                ide/toma4/CNPJ
cpf_40                   CTe                ide/toma4/CPF
IE_41                    CTe                ide/toma4/IE
xNome_42                 CTe                ide/toma4/xNome
xFant_43                 CTe                ide/toma4/xFant
fone_44                  CTe                ide/toma4/fone
xlgr_46                  CTe                ide/toma4/enderToma/xLgr
nro_47                   CTe                ide/toma4/enderToma/nro
xcpl_48                  CTe                ide/toma4/enderToma/xCpl
xBairro_49               CTe                ide/toma4/enderToma/xBairro
cMun_50                  CTe                ide/toma4/enderToma/cMun
xMun_51                  CTe                ide/toma4/enderToma/xMun
cep_52                   CTe                ide/toma4/enderToma/CEP
uf_53                    CTe                ide/toma4/enderToma/UF
cPais_54                 CTe                ide/toma4/enderToma/cPais
xPais_55                 CTe                ide/toma4/enderToma/xPais
Email_601                CTe                ide/toma4/email
dhCont_602               CTe                ide/dhCont
xJust_603                CTe                ide/xJust
xObs_87                  CTe                compl/xObs
cnpj_95                  CTe                emit/CNPJ
ie_96                    CTe                emit/IE
xNome_97                 CTe                emit/xNome
xFant_98                 CTe                emit/xFant
xLgr_100                 CTe                emit/enderEmit/xLgr
nro_101                  CTe                emit/enderEmit/nro
xCpl_102                 CTe                emit/enderEmit/xCpl
xBairro_103              CTe                emit/enderEmit/xBairro
cMun_104                 CTe                emit/enderEmit/cMun
xMun_105                 CTe                emit/enderEmit/xMun
cep_106                  CTe                emit/enderEmit/CEP
uf_107                   CTe                emit/enderEmit/UF
fone_110                 CTe                emit/enderEmit/fone
cnpj_112                 CTe                rem/CNPJ
cpf_113                  CTe                rem/CPF
ie_114                   CTe                rem/IE
xNome_115                CTe                rem/xNome
xFant_116                CTe                rem/xFant
fone_117                 CTe                rem/fone
xLgr_119                 CTe                rem/enderReme/xLgr
nro_120                  CTe                rem/enderReme/nro
xCpl_121                 CTe                rem/enderReme/xCpl
xBairro_122              CTe                rem/enderReme/xBairro
cMun_123                 CTe                rem/enderReme/cMun
xMun_124                 CTe                rem/enderReme/xMun
cep_125                  CTe                rem/enderReme/CEP
uf_126                   CTe                rem/enderReme/UF
cPais_127                CTe                rem/enderReme/cPais
xPais_128                CTe                rem/enderReme/xPais
email_604                CTe                rem/email
cnpj_165                 CTe                exped/CNPJ
cpf_166                  CTe                exped/CPF
ie_167                   CTe                exped/IE
xNome_168                CTe                exped/xNome
fone_169                 CTe                exped/fone
xLgr_171                 CTe                exped/enderExped/xLgr
nro_172                  CTe                exped/enderExped/nro
xCpl_173                 CTe                exped/enderExped/xCpl
xBairro_174              CTe                exped/enderExped/xBairro
cMun_175                 CTe                exped/enderExped/cMun
xMun_176                 CTe                exped/enderExped/xMun
CEP_177                  CTe                exped/enderExped/CEP
UF_178                   CTe                exped/enderExped/UF
cpais_179                CTe                exped/enderExped/cPais
xPais_180                CTe                exped/enderExped/xPais
cnpj_182                 CTe                receb/CNPJ
cpf_183                  CTe                receb/CPF
ie_184                   CTe                receb/IE
xNome_185                CTe                receb/xNome
fone_186                 CTe                receb/fone
xLgr_188                 CTe                receb/enderReceb/xLgr
nro_189                  CTe                receb/enderReceb/nro
xCpl_190                 CTe                receb/enderReceb/xCpl
xBairro_191              CTe                receb/enderReceb/xBairro
cMun_192                 CTe                receb/enderReceb/cMun
xMun_193                 CTe                receb/enderReceb/xMun
CEP_194                  CTe                receb/enderReceb/CEP
UF_195                   CTe                receb/enderReceb/UF
cpais_196                CTe                receb/enderReceb/cPais
xPais_197                CTe                receb/enderReceb/xPais
cnpj_199                 CTe                dest/CNPJ
cpf_200                  CTe                dest/CPF
ie_201                   CTe                dest/IE
xNome_202                CTe                dest/xNome
fone_203                 CTe                dest/fone
isuf_204                 CTe                dest/ISUF
xLgr_206                 CTe                dest/enderDest/xLgr
nro_207                  CTe                dest/enderDest/nro
xCpl_208                 CTe                dest/enderDest/xCpl
xBairro_209              CTe                dest/enderDest/xBairro
cMun_210                 CTe                dest/enderDest/cMun
xMun_211                 CTe                dest/enderDest/xMun
cep_212                  CTe                dest/enderDest/CEP
uf_213                   CTe                dest/enderDest/UF
cPais_214                CTe                dest/enderDest/cPais
xPais_215                CTe                dest/enderDest/xPais
email_608                CTe                dest/email
vTPrest_228              CTe                vPrest/vTPrest
vRec_229                 CTe                vPrest/vRec
cst_609                  CTe                imp/ICMS/ICMS00/CST
vBC_610                  CTe                imp/ICMS/ICMS00/vBC
pICMS_611                CTe                imp/ICMS/ICMS00/pICMS
vICMS_612                CTe                imp/ICMS/ICMS00/vICMS
cst_613                  CTe                imp/ICMS/ICMS20/CST
pRedBC_614               CTe                imp/ICMS/ICMS20/pRedBC
vBC_615                  CTe                imp/ICMS/ICMS20/vBC
pICMS_616                CTe                imp/ICMS/ICMS20/pICMS
vICMS_617                CTe                imp/ICMS/ICMS20/vICMS
cst_618                  CTe                imp/ICMS/ICMS45/CST
cst_619                  CTe                imp/ICMS/ICMS60/CST
vBCSTRet_620             CTe                imp/ICMS/ICMS60/vBCSTRet
vICMSSTRet_621           CTe                imp/ICMS/ICMS60/vICMSSTRet
pICMSSTRet_622           CTe                imp/ICMS/ICMS60/pICMSSTRet
cst_624                  CTe                imp/ICMS/ICMS90/CST
pRedBC_625               CTe                imp/ICMS/ICMS90/pRedBC
vBC_626                  CTe                imp/ICMS/ICMS90/vBC
pICMS_627                CTe                imp/ICMS/ICMS90/pICMS
vICMS_628                CTe                imp/ICMS/ICMS90/vICMS
cst_630                  CTe                imp/ICMS/ICMSOutraUF/CST
pRedBCOutraUF_631        CTe                imp/ICMS/ICMSOutraUF/pRedBCOutraUF
vBCOutraUF_632           CTe                imp/ICMS/ICMSOutraUF/vBCOutraUF
pICMSOutraUF_633         CTe                imp/ICMS/ICMSOutraUF/pICMSOutraUF
vICMSOutraUF_634         CTe                imp/ICMS/ICMSOutraUF/vICMSOutraUF
indSN_635                CTe                imp/ICMS/ICMSSN/indSN
vICMSDeson_522           CTe                imp/ICMS/ICMS20/vICMSDeson
cBenef_523               CTe                imp/ICMS/ICMS20/cBenef
vICMSDeson_524           CTe                imp/ICMS/ICMS45/vICMSDeson
cBenef_525               CTe                imp/ICMS/ICMS45/cBenef
vICMSDeson_526           CTe                imp/ICMS/ICMS60/vICMSDeson
cBenef_527               CTe                imp/ICMS/ICMS60/cBenef
vICMSDeson_528           CTe                imp/ICMS/ICMS90/vICMSDeson
cBenef_529               CTe                imp/ICMS/ICMS90/cBenef
vICMSDeson_530           CTe                imp/ICMS/ICMSOutraUF/vICMSDeson
cBenef_531               CTe                imp/ICMS/ICMSOutraUF/cBenef
infAdFisco_267           CTe                imp/infAdFisco
vCarga_671               CTe                infCTeNorm/infCarga/vCarga
proPred_271              CTe                infCTeNorm/infCarga/proPred
versaoModal_636          CTe                infCTeNorm/infModal/@versaoModal
nfat_637                 CTe                infCTeNorm/cobr/fat/nFat
vOrig_638                CTe                infCTeNorm/cobr/fat/vOrig
vDesc_639                CTe                infCTeNorm/cobr/fat/vDesc
vLiq_640                 CTe                infCTeNorm/cobr/fat/vLiq
chcte_452                CTe                infCTeNorm/infCteSub/chCte
refNFe_454               CTe                infCTeNorm/infCteSub/tomaICMS/refNFe
refCTe_463               CTe                infCTeNorm/infCteSub/tomaICMS/refCte
cnpj_456                 CTe                infCTeNorm/infCteSub/tomaICMS/refNF/CNPJ
mod_457                  CTe                infCTeNorm/infCteSub/tomaICMS/refNF/mod
serie_458                CTe                infCTeNorm/infCteSub/tomaICMS/refNF/serie
nro_460                  CTe                infCTeNorm/infCteSub/tomaICMS/refNF/nro
valor_461                CTe                infCTeNorm/infCteSub/tomaICMS/refNF/valor
dEmi_462                 CTe                infCTeNorm/infCteSub/tomaICMS/refNF/dEmi
chCTe_509                CTe                infCteAnu/chCte
dEmi_510                 CTe                infCteAnu/dEmi
rntrc_305                CTe                infCTeNorm/infModal/rodo/RNTRC
xNome_354                CTe                -
cpf_355                  CTe                -
vBCUFFim_676             CTe                imp/ICMSUFFim/vBCUFFim
pICMSUFFim_677           CTe                imp/ICMSUFFim/pICMSUFFim
pICMSInter_678           CTe                imp/ICMSUFFim/pICMSInter
pICMSInterPart_679       CTe                imp/ICMSUFFim/pICMSInterPart
vICMSUFFim_680           CTe                imp/ICMSUFFim/vICMSUFFim
vICMSUFIni_681           CTe                imp/ICMSUFFim/vICMSUFIni
pFCPUFFim_682            CTe                imp/ICMSUFFim/pFCPUFFim
vFCPUFFim_683            CTe                imp/ICMSUFFim/vFCPUFFim
CNPJ_471                 CTe                infRespTec/CNPJ
xContato_472             CTe                infRespTec/xContato
email_473                CTe                infRespTec/email
fone_474                 CTe                infRespTec/fone
idCSRT_475               CTe                infRespTec/idCSRT
hashCSRT_476             CTe                infRespTec/hashCSRT
mod_605                  InfNF              mod
serie_132                InfNF              serie
nDoc_133                 InfNF              nDoc
dEmi_134                 InfNF              dEmi
vBC_135                  InfNF              vBC
vICMS_136                InfNF              vICMS
vBCST_137                InfNF              vBCST
vST_138                  InfNF              vST
vProd_139                InfNF              vProd
vNF_140                  InfNF              vNF
nCFOP_141                InfNF              nCFOP
chave_156                InfNFe             chave
pin_157                  InfNFe             PIN
tpDoc_159                InfOutros          tpDoc
descOutros_160           InfOutros          descOutros
nDoc_161                 InfOutros          nDoc
dEmi_162                 InfOutros          dEmi
vDocFisc_163             InfOutros          vDocFisc
dPrev_801                InfOutros          dPrev
xNome_231                Comp               xNome
vComp_232                Comp               vComp
cUnid_274                infQ               cUnid
tpMed_275                infQ               tpMed
qCarga_276               infQ               qCarga
CNPJ_284                 emiDocAnt          CNPJ
IE_286                   emiDocAnt          IE
UF_287                   emiDocAnt          UF
xNome_288                emiDocAnt          xNome
chCTe_1410               idDocAntEle        chCTe
ChCTeMultimodal_1415     infCTeMultimodal   chCTeMultimodal
chave_467                infCTeComp         -
xNome_471                compComp           xNome
vComp_472                compComp           vComp
xCampo_89                ObsCont            @xCampo
xTexto_90                ObsCont            xTexto
)TABLE";

}  // namespace fiscal
