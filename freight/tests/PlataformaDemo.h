#pragma once
// The demo's freight platform: the replies talvo-fake-plataforma gives (and
// the host walk's fake): every invoice accepted into load 90001, each order
// with its own protocol (90002, 90003, 90004 in the order they first come,
// then on), the load awaiting its invoices, a cancellation taken and then
// done with the reason it was asked with, the upload and tie of NF-e files,
// that load's three CT-e (layout 4.00, printable XML and a small PDF), one per order,
// and its two MDF-e with their PDF.
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "freight/tests/FakePlataforma.h"
#include "freight/tests/PlataformaDocumentos.h"
#include "freight/tests/RespostasCargas.h"

namespace freight::testing {

// A one-page PDF that reads `texto`, small enough to write by hand.
inline std::string PdfDemo(const std::string& texto) {
  const std::string conteudo = "BT /F1 18 Tf 72 720 Td (" + texto + ") Tj ET";
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> pos;
  auto obj = [&](const std::string& corpo) {
    pos.push_back(pdf.size());
    pdf += std::to_string(pos.size()) + " 0 obj\n" + corpo + "\nendobj\n";
  };
  obj("<< /Type /Catalog /Pages 2 0 R >>");
  obj("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  obj("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>");
  obj("<< /Length " + std::to_string(conteudo.size()) + " >>\nstream\n" + conteudo + "\nendstream");
  obj("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const size_t xref = pdf.size();
  pdf += "xref\n0 6\n0000000000 65535 f \n";
  for (size_t p : pos) {
    char linha[24];
    std::snprintf(linha, sizeof linha, "%010zu 00000 n \n", p);
    pdf += linha;
  }
  pdf += "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// An authorised CT-e (layout 4.00, test environment) of the demo's carrier for one order of the
// load, complete enough to be printed: the freight of the load's goods from Campo Grande to
// São Paulo, with the platform's protocol.
inline std::string CteDemo(const std::string& chave, int numero, int minuto) {
  const std::string n = std::to_string(numero), hora = "2026-12-30T10:0" + std::to_string(minuto) + ":00-03:00";
  return "<cteProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe><infCte versao=\"4.00\" Id=\"CTe" +
         chave +
         "\"><ide><cUF>35</cUF><CFOP>6353</CFOP><natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp><mod>57</mod>"
         "<serie>1</serie><nCT>" + n + "</nCT><dhEmi>" + hora +
         "</dhEmi><tpImp>1</tpImp><tpEmis>1</tpEmis><tpAmb>2</tpAmb><tpCTe>0</tpCTe><modal>01</modal>"
         "<tpServ>0</tpServ><xMunIni>CAMPO GRANDE</xMunIni><UFIni>MS</UFIni><xMunFim>SAO PAULO</xMunFim>"
         "<UFFim>SP</UFFim><toma3><toma>0</toma></toma3></ide>"
         "<emit><CNPJ>98765432000199</CNPJ><IE>123456789</IE><xNome>Transportes de Demonstração Ltda</xNome>"
         "<enderEmit><xLgr>Rua dos Transportes</xLgr><nro>100</nro><xBairro>Centro</xBairro><xMun>SAO PAULO</xMun>"
         "<UF>SP</UF></enderEmit></emit>"
         "<rem><CNPJ>11222333000181</CNPJ><xNome>Frigorífico de Demonstração</xNome><enderReme><xLgr>Rodovia BR 163"
         "</xLgr><nro>KM 10</nro><xBairro>Distrito Industrial</xBairro><xMun>CAMPO GRANDE</xMun><UF>MS</UF>"
         "</enderReme></rem>"
         "<dest><CNPJ>44555666000172</CNPJ><xNome>Cliente do Pedido " + std::to_string(90002 + numero - 4101) +
         "</xNome><enderDest><xLgr>Avenida do Cliente</xLgr><nro>200</nro><xBairro>Centro</xBairro>"
         "<xMun>SAO PAULO</xMun><UF>SP</UF></enderDest></dest>"
         "<vPrest><vTPrest>1250.00</vTPrest><vRec>1250.00</vRec><Comp><xNome>FRETE PESO</xNome><vComp>1150.00"
         "</vComp></Comp><Comp><xNome>PEDAGIO</xNome><vComp>100.00</vComp></Comp></vPrest>"
         "<imp><ICMS><ICMS00><CST>00</CST><vBC>1250.00</vBC><pICMS>12.00</pICMS><vICMS>150.00</vICMS></ICMS00>"
         "</ICMS></imp>"
         "<infCTeNorm><infCarga><vCarga>18500.00</vCarga><proPred>CARNE BOVINA</proPred><infQ><cUnid>01</cUnid>"
         "<tpMed>PESO BRUTO</tpMed><qCarga>1200.0000</qCarga></infQ></infCarga><infModal versaoModal=\"4.00\">"
         "<rodo><RNTRC>12345678</RNTRC></rodo></infModal></infCTeNorm></infCte></CTe>"
         "<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chCTe>" + chave + "</chCTe><dhRecbto>" + hora +
         "</dhRecbto><nProt>135260000" + n + "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo>"
         "</infProt></protCTe></cteProc>";
}

inline void InstalaPlataformaDemo(FakePlataforma& f, DocumentosFalsos& documentos) {
  f.Responde("http://tempuri.org/ICargas/FecharCarga",
             {.body = FakePlataforma::Envelope("FecharCarga",
                                               "<a:CodigoMensagem>200</a:CodigoMensagem><a:DataRetorno>30/12/2026 "
                                               "10:00:00</a:DataRetorno><a:Mensagem>Carga fechada com sucesso."
                                               "</a:Mensagem><a:Objeto>true</a:Objeto><a:Status>true</a:Status>")});
  // A one-page receipt ("%PDF-1.4 … Recibo de vale-pedágio"), base64 as the platform sends it.
  f.Responde("http://tempuri.org/ICargas/BuscarReciboValePedagio",
             {.body = FakePlataforma::Envelope(
                  "BuscarReciboValePedagio",
                  "<a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem>Recibo encontrado.</a:Mensagem>"
                  "<a:Objeto>JVBERi0xLjQKJSBSZWNpYm8gZGUgdmFsZS1wZWTDoWdpbwolJUVPRgo=</a:Objeto>"
                  "<a:Status>true</a:Status>")});
  namespace rp = freight::testing::respostas;
  // The order numbers seen and their protocols; the reason of the last cancellation asked.
  struct Estado {
    std::mutex m;
    std::map<std::string, int> pedidos;
    std::string motivo = "Carga duplicada";
  };
  auto estado = std::make_shared<Estado>();
  auto texto = [](const std::string& body, const std::string& elemento) {
    const size_t a = body.find(elemento + ">");
    if (a == std::string::npos) return std::string();
    const size_t i = a + elemento.size() + 1, e = body.find('<', i);
    return e == std::string::npos ? std::string() : body.substr(i, e - i);
  };
  f.Trata(rp::kAcaoAdicionarCarga, [estado, texto](const PedidoRecebido& p) {
    std::lock_guard<std::mutex> g(estado->m);
    const std::string pedido = texto(p.body, "NumeroPedidoEmbarcador");
    auto it = estado->pedidos.find(pedido);
    if (it == estado->pedidos.end())
      it = estado->pedidos.emplace(pedido, 90002 + static_cast<int>(estado->pedidos.size())).first;
    return RespostaFalsa{.body = rp::AdicionarCargaAceita(90001, it->second)};
  });
  // The load waits for its invoices until they are tied to it; then its documents wait to be printed.
  f.Trata(rp::kAcaoSituacaoCarga, [&documentos](const PedidoRecebido&) {
    bool integradas = false;
    for (const IntegracaoFalsa& i : documentos.Integracoes()) integradas = integradas || i.carga == 90001;
    return RespostaFalsa{.body = integradas ? rp::SituacoesCarga({{90001, "62", "AgImpressaoDocumentos",
                                                                    "Aguardando a impressão dos documentos."}})
                                            : rp::SituacoesCarga({{90001, "62", "AgNFe", "Aguardando as notas fiscais."}})};
  });
  f.Trata(rp::kAcaoSolicitarCancelamento, [estado, texto](const PedidoRecebido& p) {
    std::lock_guard<std::mutex> g(estado->m);
    estado->motivo = texto(p.body, "motivoDoCancelamento");  // kept escaped, as it came
    return RespostaFalsa{
        .body = rp::CancelamentoSolicitado(200, "Solicitação de cancelamento registrada.", true, "EmCancelamento")};
  });
  f.Trata(rp::kAcaoDetalhesCancelamento, [estado](const PedidoRecebido&) {
    std::lock_guard<std::mutex> g(estado->m);
    return RespostaFalsa{.body = rp::DetalhesCancelamento("Cancelada", "", estado->motivo)};
  });
  freight::testing::CargaFalsa carga{
      .protocolo = 90001, .pedido = 90002, .ctes = {}, .mdfes = {}, .outrosPedidos = {90003, 90004}};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(4101 + i);
    carga.ctes.push_back({.chave = "352612987654320001995700100000" + n + "1000" + n,
                          .numero = 4101 + i,
                          .serie = 1,
                          .emissao = "30/12/2026 10:0" + std::to_string(i) + ":00",
                          .pedidos = {90002 + i},
                          .xml = CteDemo("352612987654320001995700100000" + n + "1000" + n, 4101 + i, i),
                          .pdf = PdfDemo("DACTE - CT-e " + n + " (demonstracao)")});
  }
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(301 + i);
    carga.mdfes.push_back({.chave = "352612987654320001995800200000" + n + "1000" + n,
                           .numero = 301 + i,
                           .serie = 2,
                           .emissao = "30/12/2026",
                           .autorizacao = "2026-12-30T10:1" + std::to_string(i) + ":00",
                           .cnpjEmitente = "98765432000199",
                           .emitente = "Transportes de Demonstração Ltda",
                           .xml = "<mdfeProc versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>",
                           .pdf = PdfDemo("DAMDFE - MDF-e " + n + " (demonstracao)")});
  }
  documentos.Carga(carga);
  documentos.Instala(f);
}

}  // namespace freight::testing
