// The legacy screen's load on show (NF-e 2.00, CT-e 1.04): header values, the emitter entity, the
// payable titles and the documents a CT-e carries. The category exit and the code lookups of this
// screen stay beside the other generations' (U_ImportacaoXmlCategoria.cpp, U_ImportacaoXmlPesquisa.cpp).
#include <cmath>
#include <string>

#include "foundation/U_Utilitarios.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlCargaComum.h"

namespace compras {
namespace {

// The emitter as a registered entity, with its supplier code when it is a supplier.
const char* const kSqlEntidade =
    "SELECT E.ID_ENTIDADE, E.NOME, E.UF, F.CODIGO_FORNECEDOR"
    "  FROM TALVO_VEN.ENTIDADE E"
    "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE"
    "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE"
    " WHERE 1 = 1";

const char* const kSqlBuscaNfe =
    "SELECT ID_NOTA_FISCAL, TIPO_DOCUMENTO, SEQUENCIAL_NOTA, ESPECIE, SERIE_DOCUMENTO SERIE, NUMERO_DOCUMENTO,"
    "       DATA_EMISSAO"
    "  FROM TALVO_NFE.NOTA_FISCAL WHERE CHAVE_ACESSO = :chave_acesso AND CODIGO_EMPRESA = :codigo_empresa";

double NumeroOuZero(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }

// The first child element of that name under pai and the siblings after it of the same name; a
// sibling of another name (an infNFe beside the infNF) is not one of them. Reads never add nodes.
template <class F>
void CadaElemento(const xmlbinding::IXMLNodePtr& pai, const std::string& nome, F&& f) {
  for (xmlbinding::IXMLNodePtr n = ImportacaoXml::FilhoExistente(pai, nome); n; n = n->NextSibling())
    if (n->Get_NodeType() == xmlbinding::ntElement && n->Get_LocalName() == nome) f(n);
}

bool TemElemento(const xmlbinding::IXMLNodePtr& pai, const std::string& nome) {
  return static_cast<bool>(ImportacaoXml::FilhoExistente(pai, nome));
}

}  // namespace

void ImportacaoXml::CarregaDadosNotaFiscalV1() {
  // 1-2. Nothing applied yet; the kind decides the title panel.
  Confere = false;
  edt_CategoriaEntrada = 0;
  const bool nfe = nEspecie == "NFE";
  TipoDocumentoXML = nfe ? "NFe" : "CTe";
  pTituloPagar_Visible = !nfe;

  // 3. No category, no items; the company's material parameters for the mapping.
  q_CategoriaEntrada.Close();
  if (RxMemoryData.State() != db::DataSetState::Browse) RxMemoryData.Cancel();
  RxMemoryData.EmptyTable();
  carga::AbreParametrosMateriais(Q_ParametrosMateriais, CodigoEmpresa);

  // 4. Header values as the document writes them.
  if (nfe) {
    cMunicipioOrigem.clear();  // a CT-e's towns only
    cMunicipioDestino.clear();
    auto inf = DocXML200->Get_NFe()->Get_InfNFe();
    auto ide = inf->Get_Ide();
    auto tot = inf->Get_Total()->Get_ICMSTot();
    ChaveAcessoNFe = inf->Get_Id();  // "NFe" and the key; the save drops the prefix
    // Layout 2.00 dates the document in dEmi; dhEmi only when a sender wrote that instead.
    std::string emissao = ide->Get_DEmi();
    if (emissao.empty()) emissao = ide->Get_DhEmi();
    DataEmissao = DataXml(emissao);
    NumeroNota = ide->Get_NNF();
    Serie = ide->Get_Serie();
    Especie = ide->Get_Mod();
    DespesasAcessorias = tot->Get_VOutro();
    ValorTotal = tot->Get_VNF();
    Descontos = tot->Get_VDesc();
    TotalProdutos = tot->Get_VProd();
    GValorIPI = tot->Get_VIPI();
    ValorFrete = tot->Get_VFrete();
    ValorSeguro = tot->Get_VSeg();
    SubstituicaoICMS = tot->Get_VST();
    auto transp = inf->Get_Transp();
    auto vol = transp->Get_Vol();
    for (int i = 0; i < vol->Get_Count(); ++i) {  // the last volume's values stay
      PesoBruto = vol->Get_Item(i)->Get_PesoB();
      PesoLiquido = vol->Get_Item(i)->Get_PesoL();
      EspVol = vol->Get_Item(i)->Get_Esp();
    }
    PlacaTransporte = transp->Get_VeicTransp()->Get_Placa();
    UFTransportadora = transp->Get_Transporta()->Get_UF();
    DocumentoTransportadora = SomenteNumeros(transp->Get_Transporta()->Get_CNPJ().empty()
                                                 ? transp->Get_Transporta()->Get_CPF()
                                                 : transp->Get_Transporta()->Get_CNPJ());
  } else {
    const auto inf = DocXMLCTe104->Get_CTe()->Get_InfCte();
    carga::CabecalhoCTe(*this, inf);
    const auto ide = inf->Get_Ide();
    GValorIPI = "0";
    PesoBruto = "0";
    PesoLiquido = "0";
    EspVol = "0";
    // The towns the service starts and ends in: the header's freight origin and destination, which
    // a CT-e invoice (model 57) must have to pass the purchase-invoice header checks.
    cMunicipioOrigem = ide->Get_CMunIni();
    cMunicipioDestino = ide->Get_CMunFim();
    PlacaTransporte.clear();
    UFTransportadora.clear();
  }
  nNF = NumeroNota;  // the number the import's messages begin with
  // The purchase orders and the DANFE are an NF-e's; the related documents a CT-e's.
  B_OrdemCompra_Visible = nfe;
  btnPreview_Visible = nfe;
  grpDocReferenciados_Visible = !nfe;

  // 5. The emitter: the supplier the opener found, else the entity of the emitter's CNPJ.
  {
    db::Query q(&Base());
    q.SQL().Add(kSqlEntidade);
    carga::FiltraEmitente(q, codigo_fornecedor, CNPJEmitente);
    q.SQL().Add(" ORDER BY E.ID_ENTIDADE, F.CODIGO_FORNECEDOR");
    q.Open();
    if (q.IsEmpty()) {
      Informacao("Entidade não cadastrada", "Importação XML");
      ui::Abort();
    }
    IdEntidade = NumeroOuZero(q.FieldByName("ID_ENTIDADE").Value());
    codFornec = IdEntidade;  // the save makes it the supplier code of an entry invoice
    codigo_fornecedor = NumeroOuZero(q.FieldByName("CODIGO_FORNECEDOR").Value());
    UF = q.FieldByName("UF").AsString();
    RazaoSocial = q.FieldByName("NOME").AsString();
    L_Remetente = RazaoSocial;
  }
  // Without an emission date in the document the clerk types it.
  edt_DataEmi_Enabled = DataEmissao == "//";
  if (!edt_DataEmi_Enabled) edt_DataEmi = DataEmissao;
  L_Documento = NumeroNota;
  L_Valor = ValorTotal;

  // 6. Payable titles.
  if (RxMTitulos.State() != db::DataSetState::Browse) RxMTitulos.Cancel();
  RxMTitulos.EmptyTable();
  CarregaTitulosV1();

  // 7. The documents whose goods a CT-e carries.
  if (RxMemoryDocRelacionados.State() != db::DataSetState::Browse) RxMemoryDocRelacionados.Cancel();
  RxMemoryDocRelacionados.EmptyTable();
  if (!nfe) {
    db::MemTable& d = RxMemoryDocRelacionados;
    const xmlbinding::IXMLNodePtr inf = DocXMLCTe104->Get_CTe()->Get_InfCte();
    const xmlbinding::IXMLNodePtr rem = FilhoExistente(inf, "rem");
    // Paper invoices stand under rem, or under infCTeNorm when rem lists none.
    const xmlbinding::IXMLNodePtr papel = TemElemento(rem, "infNF") ? rem : FilhoExistente(inf, "infCTeNorm");
    CadaElemento(papel, "infNF", [&](const xmlbinding::IXMLNodePtr& nf) {
      d.Append();
      try {
        carga::PoeNotaPapel(d, nf, db::DefaultFormatSettings());
        d.Post();
      } catch (...) {
        d.Cancel();
        throw;
      }
    });
    CadaElemento(rem, "infNFe", [&](const xmlbinding::IXMLNodePtr& eletronica) {
      const std::string chave = eletronica->Get_ChildValue("chave");
      Q_BuscaNfe.Close();
      Q_BuscaNfe.SQL().SetText(kSqlBuscaNfe);
      Q_BuscaNfe.ParamByName("chave_acesso").SetAsString(chave);
      Q_BuscaNfe.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
      Q_BuscaNfe.Open();
      d.Append();
      try {
        PoeTexto(d.FieldByName("chaveacesso"), chave);
        if (!Q_BuscaNfe.IsEmpty()) {
          const db::Value emissao = Q_BuscaNfe.FieldByName("DATA_EMISSAO").Value();
          if (!emissao.IsNull())
            d.FieldByName("DataEmissao").SetAsString(db::FormatDateTime("dd/mm/yyyy", std::floor(emissao.AsFloat()), db::FormatSettings{}));
          PoeTexto(d.FieldByName("serie"), Q_BuscaNfe.FieldByName("SERIE").AsString());
          d.FieldByName("Nota").SetValue(Q_BuscaNfe.FieldByName("NUMERO_DOCUMENTO").Value());
        }
        d.FieldByName("especie").SetAsString("NFe");
        d.FieldByName("Mod").SetAsString("NFe");
        d.Post();
      } catch (...) {
        d.Cancel();
        throw;
      }
    });
    d.First();
  }

  // 8. Loaded: the PARA checks act from now on.
  Confere = true;
}

}  // namespace compras
