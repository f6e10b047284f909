// The load of the NF-e 3.10 screen (NF-e 3.10, CT-e 2.00): header, supplier, transport, payable
// titles and a CT-e's related documents from the bound document. The items come later, from the
// mapping search, once the entry date and category are given.
#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/U_Utilitarios.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlCargaComum.h"
#include "purchases/U_ImportacaoXmlTransportadora.h"

namespace compras {
namespace {

// XML numbers have a decimal point whatever the workstation's settings.
const db::FormatSettings& FormatoXml() {
  static const db::FormatSettings f{'.', ',', '-', ':', "yyyy-mm-dd", "hh:nn:ss"};
  return f;
}

double NumeroXml(const std::string& texto) {
  double v = 0;
  if (!db::TryStrToFloat(texto, v, db::NumberGrouping::None, FormatoXml()))
    throw db::ConversionError("O valor '" + texto + "' do XML não é um número válido.");
  return v;
}

// dd/mm/yyyy as a day; anything else is refused with the conversion error.
db::TDateTime DiaDoTexto(const std::string& texto) {
  long long d = 0, m = 0, a = 0;
  if (texto.size() == 10 && texto[2] == '/' && texto[5] == '/' && db::TryStrToInt(texto.substr(0, 2), d) &&
      db::TryStrToInt(texto.substr(3, 2), m) && db::TryStrToInt(texto.substr(6, 4), a) &&
      db::IsValidDate(static_cast<int>(a), static_cast<int>(m), static_cast<int>(d)))
    return db::EncodeDate(static_cast<int>(a), static_cast<int>(m), static_cast<int>(d));
  throw db::ConversionError("A data '" + texto + "' não é uma data válida.");
}

std::string DiaComoTexto(db::TDateTime dia) {
  const db::DateParts p = db::DecodeDateTime(dia);
  char s[16];
  std::snprintf(s, sizeof s, "%02d/%02d/%04d", p.day, p.month, p.year);
  return s;
}

// Half up to cents.
double Centavos(double v) { return static_cast<double>(std::llround(db::RoundSignificant(v * 100))) / 100; }

// The element itself and the siblings after it of the same name (the repeated groups of cobr and infDoc).
template <class F>
void PercorreIrmaos(const xmlbinding::IXMLNodePtr& pai, const std::string& nome, F&& f) {
  if (!pai) return;
  for (xmlbinding::IXMLNodePtr n = pai->Get_ChildNodes()->FindNode(nome); n; n = n->NextSibling())
    if (n->Get_NodeType() == xmlbinding::ntElement && n->Get_LocalName() == nome) f(n);
}

const char* const kSqlFornecedor =
    "SELECT E.ID_ENTIDADE, E.NOME, E.UF, E.CODIGO_ENTIDADE, F.CODIGO_FORNECEDOR,"
    "       NVL(F.NATUREZA_ESTABELECIMENTO, 0) NATUREZA_ESTABELECIMENTO,"
    "       CASE WHEN NVL(E.SIMPLES_NACIONAL, 0) = 1 THEN 2"
    "            WHEN NVL(C.CONSUMIDOR_FINAL, 0) = 1 THEN 1 ELSE 0 END ENQUADRAMENTO_CLIENTE,"
    "       CASE WHEN NVL(E.SIMPLES_NACIONAL, 0) = 1 THEN 2 ELSE 0 END ENQUADRAMENTO_FORNECEDOR"
    "  FROM TALVO_VEN.ENTIDADE E"
    "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE"
    "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE"
    " WHERE 1 = 1";

const char* const kSqlBuscaNfe =
    "SELECT DATA_EMISSAO, SERIE_DOCUMENTO, NUMERO_DOCUMENTO FROM TALVO_NFE.NOTA_FISCAL"
    " WHERE CHAVE_ACESSO = :chave_acesso AND CODIGO_EMPRESA = :codigo_empresa";

double NumeroOuZero(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }

}  // namespace

void ImportacaoXml::CarregaDadosNotaFiscalV2() {
  // 1-2. Category cleared; the kind decides the title panel.
  edt_CategoriaEntrada = 0;
  const bool nfe = nEspecie == "NFE";
  TipoDocumentoXML = nfe ? "NFe" : "CTe";
  pTituloPagar_Visible = !nfe;

  // 3. The item, cost and order tables start empty; the company's material parameters for the save.
  for (db::MemTable* t : {&RxMemoryData, &RxMDistribuicaoCusto, &RxMemoryOrdemCompra}) {
    if (t->State() != db::DataSetState::Browse) t->Cancel();
    t->EmptyTable();
  }
  Memo_OrdemCompra.clear();
  carga::AbreParametrosMateriais(Q_ParametrosMateriais, CodigoEmpresa);

  // 4. Header values, as the document writes them.
  if (nfe) {
    auto inf = DocXML310->Get_NFe()->Get_InfNFe();
    auto ide = inf->Get_Ide();
    auto tot = inf->Get_Total()->Get_ICMSTot();
    ChaveAcessoNFe = inf->Get_Id();  // "NFe" and the key; the save drops the prefix
    DataEmissao = DataXml(ide->Get_DhEmi());
    NumeroNota = ide->Get_NNF();
    Serie = ide->Get_Serie();
    Especie = ide->Get_Mod();
    DespesasAcessorias = tot->Get_VOutro();
    ValorTotal = tot->Get_VNF();
    Descontos = tot->Get_VDesc();
    TotalProdutos = tot->Get_VProd();
    ValorIPINota = tot->Get_VIPI();
    ValorFrete = tot->Get_VFrete();
    ValorSeguro = tot->Get_VSeg();
    SubstituicaoICMS = tot->Get_VST();
  } else {
    auto inf = DocXMLCTe->Get_CTe()->Get_InfCte();
    auto ide = inf->Get_Ide();
    carga::CabecalhoCTe(*this, inf);
    GValorIPI = "0";
    ValorIPINota = "0";
    cMunicipioOrigem = ide->Get_CMunIni();
    cMunicipioDestino = ide->Get_CMunFim();
  }
  nNF = NumeroNota;  // the prefix of this screen's messages
  // The purchase-order controls and the DANFE are an NF-e's; the related documents a CT-e's.
  B_OrdemCompra_Visible = nfe;
  btnPreview_Visible = nfe;
  grpDocReferenciados_Visible = !nfe;

  // 5. The supplier: the one the opener chose by code, else the entity of the emitter's CNPJ.
  {
    db::Query q(&Base());
    q.SQL().Add(kSqlFornecedor);
    carga::FiltraEmitente(q, codigo_fornecedor, CNPJEmitente);
    q.Open();
    if (q.IsEmpty()) {
      ui::MessageRequest r;
      r.kind = ui::MessageKind::MessageBox;
      r.caption = "Importação XML";
      r.text = "Entidade não cadastrada";
      r.flags = ui::MB_ICONINFORMATION;
      r.buttons = ui::MessageBoxButtons(r.flags);
      ui::Messages().Show(r);
      ui::Abort();
    }
    codFornec = NumeroOuZero(q.FieldByName("CODIGO_FORNECEDOR").Value());
    IdEntidade = NumeroOuZero(q.FieldByName("ID_ENTIDADE").Value());
    codigo_fornecedor = codFornec;
    UF = q.FieldByName("UF").AsString();
    RazaoSocial = q.FieldByName("NOME").AsString();
    L_Remetente = RazaoSocial;
    NaturezaEstabelecimento = static_cast<int>(NumeroOuZero(q.FieldByName("NATUREZA_ESTABELECIMENTO").Value()));
    EnquadramentoCliente = static_cast<int>(NumeroOuZero(q.FieldByName("ENQUADRAMENTO_CLIENTE").Value()));
    EnquadramentoFornecedor = static_cast<int>(NumeroOuZero(q.FieldByName("ENQUADRAMENTO_FORNECEDOR").Value()));
    if (const char* d = DescricaoNatureza(NaturezaEstabelecimento)) NaturezaEstabelecimentoDescricao = d;
    if (const char* d = DescricaoEnquadramento(EnquadramentoCliente)) EnquadramentoClienteDescricao = d;
    if (const char* d = DescricaoEnquadramento(EnquadramentoFornecedor)) EnquadramentoFornecedorDescricao = d;
  }
  // Without an emission date in the document the clerk types it.
  edt_DataEmi = DataEmissao;
  edt_DataEmi_Enabled = DataEmissao == "//";

  // 6. Captions.
  L_Documento = NumeroNota;
  nNF = NumeroNota;  // the number the import's messages begin with
  L_Valor = ValorTotal;

  // 7. Transport: the last volume gives the weights and species.
  if (nfe) {
    auto transp = DocXML310->Get_NFe()->Get_InfNFe()->Get_Transp();
    auto vol = transp->Get_Vol();
    for (int i = 0; i < vol->Get_Count(); ++i) {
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
    PesoBruto = "0";
    PesoLiquido = "0";
    EspVol = "0";
    PlacaTransporte.clear();
    UFTransportadora.clear();
  }

  // 8-9. Payable titles, numbered from 1.
  RxMTitulos.EmptyTable();
  RxMemoryDocRelacionados.EmptyTable();
  int sequencial = 1;
  const auto titulo = [&](const db::Value& valor, const std::string& numero, db::TDateTime vencimento, int aprovado) {
    RxMTitulos.Append();
    try {
      RxMTitulos.FieldByName("Valor").SetValue(valor);
      PoeTexto(RxMTitulos.FieldByName("NumeroDuplicata"), numero);
      RxMTitulos.FieldByName("DataVencimento").SetAsDateTime(vencimento);
      RxMTitulos.FieldByName("Fornecedor").SetAsFloat(codFornec);  // checks the supplier
      PoeTexto(RxMTitulos.FieldByName("RazaoSocial"), RazaoSocial);
      RxMTitulos.FieldByName("Sequencial").SetAsInteger(sequencial);
      RxMTitulos.FieldByName("Aprovado").SetAsInteger(aprovado);
      RxMTitulos.Post();
    } catch (...) {
      RxMTitulos.Cancel();
      throw;
    }
    ++sequencial;
  };
  const auto valorXml = [](const std::string& texto) {
    return texto.empty() ? db::Value() : db::Value(NumeroXml(texto));
  };
  sbInserirTitulo_Enabled = true;
  sbExcluirTitulo_Enabled = true;
  if (nfe) {
    PercorreIrmaos(DocXML310->Get_NFe()->Get_InfNFe()->Get_Cobr(), "dup", [&](const xmlbinding::IXMLNodePtr& dup) {
      titulo(valorXml(dup->Get_ChildValue("vDup")), dup->Get_ChildValue("nDup"),
             DiaDoTexto(DataXml(dup->Get_ChildValue("dVenc"))), 0);
    });
  } else {
    db::Query q(&Base());
    double categoria = 0;  // no category yet counts as 0
    if (FSeqCategoriaEntrada.IsNumber()) categoria = FSeqCategoriaEntrada.AsFloat();
    else if (FSeqCategoriaEntrada.IsText()) db::TryStrToFloat(FSeqCategoriaEntrada.AsString(), categoria);
    AbreParcelasTransportadora(q, codFornec, categoria);
    auto cte = DocXMLCTe->Get_CTe()->Get_InfCte()->Get_InfCTeNorm();
    if (q.IsEmpty() || q.FieldByName("GERA_TITULO_FRETE_AUTO").AsInteger() != 1) {
      // The CT-e's own charge: every node from the first fat on (its dup elements too).
      const db::TDateTime emissao = DiaDoTexto(DataEmissao);
      xmlbinding::IXMLNodePtr cobr = cte->Get_Cobr();
      for (xmlbinding::IXMLNodePtr n = cobr->Get_ChildNodes()->FindNode("fat"); n; n = n->NextSibling()) {
        if (n->Get_NodeType() != xmlbinding::ntElement) continue;
        titulo(valorXml(n->Get_ChildValue("vOrig")), NumeroNota, emissao, 0);
      }
    } else {
      // The carrier's instalments of the freight value.
      sbInserirTitulo_Enabled = false;
      sbExcluirTitulo_Enabled = false;
      const double total = NumeroXml(ValorTotal);
      const db::TDateTime emissao = DiaDoTexto(DataEmissao);
      double acumulado = 0;
      for (q.First(); !q.Eof(); q.Next()) {
        const double numero = NumeroOuZero(q.FieldByName("NUMERO").Value());
        const double ultima = NumeroOuZero(q.FieldByName("ULTIMA_PARCELA").Value());
        const bool criterioS = q.FieldByName("CRITERIO_APROVACAO_PARCELAS").AsString() == "S";
        double valor;
        if (criterioS && ultima == numero) {
          valor = Centavos(total - acumulado);
        } else {
          valor = Centavos(NumeroOuZero(q.FieldByName("PERCENTUAL").Value()) * total / 100);
          acumulado = Centavos(acumulado + valor);
        }
        if (valor <= 0) continue;
        titulo(db::Value(valor), NumeroNota, emissao + NumeroOuZero(q.FieldByName("DIAS_VENCIMENTO").Value()),
               criterioS && numero == 1 && ultima > 1 ? 1 : 0);
      }
    }

    // 10. The documents the CT-e carries the goods of.
    RxMemoryDocRelacionados.EmptyTable();
    xmlbinding::IXMLNodePtr infDoc = cte->Get_InfDoc();
    PercorreIrmaos(infDoc, "infNF", [&](const xmlbinding::IXMLNodePtr& nf) {
      db::MemTable& d = RxMemoryDocRelacionados;
      d.Append();
      carga::PoeNotaPapel(d, nf, FormatoXml());
      d.Post();
    });
    PercorreIrmaos(infDoc, "infNFe", [&](const xmlbinding::IXMLNodePtr& nfe55) {
      db::MemTable& d = RxMemoryDocRelacionados;
      const std::string chave = nfe55->Get_ChildValue("chave");
      db::Query b(&Base());
      b.SQL().Add(kSqlBuscaNfe);
      b.ParamByName("chave_acesso").SetAsString(chave);
      b.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
      b.Open();
      d.Append();
      PoeTexto(d.FieldByName("chaveacesso"), chave);
      if (!b.IsEmpty()) {
        const db::Value emissao = b.FieldByName("DATA_EMISSAO").Value();
        if (!emissao.IsNull()) d.FieldByName("DataEmissao").SetAsString(DiaComoTexto(std::floor(emissao.AsFloat())));
        PoeTexto(d.FieldByName("serie"), b.FieldByName("SERIE_DOCUMENTO").AsString());
        d.FieldByName("Nota").SetValue(b.FieldByName("NUMERO_DOCUMENTO").Value());
      }
      d.FieldByName("especie").SetAsString("NFe");
      d.FieldByName("Mod").SetAsString("NFe");
      d.Post();
    });
  }

  // 11. Loaded: the items wait for the entry date and category.
  Confere = true;
  lbPreenchimento_Visible = edt_Data.empty() || static_cast<long long>(edt_CategoriaEntrada) == 0;
}

}  // namespace compras
