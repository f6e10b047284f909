#include "platform/office/Pdf.h"
// This code uses no PointerHolder; the library then asks for no transition.
#define POINTERHOLDER_TRANSITION 4

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <filesystem>
#include <memory>
#include <system_error>

namespace office {

namespace {

std::unique_ptr<QPDF> Abre(const std::string& caminho) {
  auto q = std::make_unique<QPDF>();
  q->setSuppressWarnings(true);
  try {
    q->processFile(caminho.c_str());
  } catch (const std::exception& e) {
    throw ErroArquivo("Não foi possível ler o arquivo PDF " + caminho + ": " + e.what());
  }
  return q;
}

}  // namespace

void JuntaPdfs(const std::vector<std::string>& entradas, const std::string& saida) {
  const std::string temporario = saida + ".parcial";
  try {
    QPDF destino;
    destino.emptyPDF();
    QPDFPageDocumentHelper paginas(destino);
    // The inputs are read while the output is written: they live until then.
    std::vector<std::unique_ptr<QPDF>> abertos;
    for (const std::string& e : entradas) {
      abertos.push_back(Abre(e));
      for (QPDFPageObjectHelper& p : QPDFPageDocumentHelper(*abertos.back()).getAllPages())
        paginas.addPage(p, false);
    }
    QPDFWriter w(destino, temporario.c_str());
    w.setStaticID(false);
    w.write();
  } catch (const ErroArquivo&) {
    std::filesystem::remove(temporario);
    throw;
  } catch (const std::exception& e) {
    std::error_code ec;
    std::filesystem::remove(temporario, ec);
    throw ErroArquivo("Não foi possível gravar o arquivo PDF " + saida + ": " + e.what());
  }
  std::error_code ec;
  std::filesystem::rename(temporario, saida, ec);
  if (ec) {
    std::filesystem::remove(temporario, ec);
    throw ErroArquivo("Não foi possível gravar o arquivo PDF " + saida + ": " + ec.message());
  }
}

int QtePaginasPdf(const std::string& caminho) {
  auto q = Abre(caminho);
  return static_cast<int>(QPDFPageDocumentHelper(*q).getAllPages().size());
}

}  // namespace office
