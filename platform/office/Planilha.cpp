#include "platform/office/Planilha.h"

#include <xlsxwriter.h>

#include <filesystem>
#include <memory>

#include "platform/office/Pdf.h"

namespace office {

namespace {

struct FechaLivro {
  void operator()(lxw_workbook* w) const {
    if (w) workbook_close(w);
  }
};

void Confere(lxw_error e, const std::string& caminho) {
  if (e != LXW_NO_ERROR)
    throw ErroArquivo("Não foi possível gravar a planilha " + caminho + ": " + lxw_strerror(e));
}

}  // namespace

namespace {

void Escreve(lxw_workbook* livro, report::FonteDeLinhas& tabela, const std::string& caminho,
             const std::string& nomePlanilha) {
  using report::TipoCampo;
  lxw_worksheet* folha = workbook_add_worksheet(livro, nomePlanilha.c_str());
  if (!folha) throw ErroArquivo("Nome de planilha inválido: \"" + nomePlanilha + "\"");
  lxw_format* data = workbook_add_format(livro);
  format_set_num_format(data, "dd/mm/yyyy");
  lxw_format* dataHora = workbook_add_format(livro);
  format_set_num_format(dataHora, "dd/mm/yyyy hh:mm:ss");

  const auto& campos = tabela.Campos();
  for (size_t c = 0; c < campos.size(); ++c)
    Confere(worksheet_write_string(folha, 0, static_cast<lxw_col_t>(c), campos[c].Rotulo().c_str(), nullptr),
            caminho);

  lxw_row_t linha = 0;
  tabela.Reinicia();
  while (tabela.Proxima()) {
    ++linha;
    for (size_t c = 0; c < campos.size(); ++c) {
      const db::Value v = tabela.Valor(c);
      if (v.IsNull()) continue;
      const auto col = static_cast<lxw_col_t>(c);
      switch (campos[c].tipo) {
        case TipoCampo::Inteiro:
        case TipoCampo::Numero:
          Confere(v.IsNumber() ? worksheet_write_number(folha, linha, col, v.AsFloat(), nullptr)
                               : worksheet_write_string(folha, linha, col, v.AsString().c_str(), nullptr),
                  caminho);
          break;
        case TipoCampo::Data:
        case TipoCampo::DataHora:
          // The spreadsheet counts days from the same 1899-12-30 as our dates.
          Confere(v.IsNumber() ? worksheet_write_number(folha, linha, col, v.AsFloat(),
                                                        campos[c].tipo == TipoCampo::Data ? data : dataHora)
                               : worksheet_write_string(folha, linha, col, v.AsString().c_str(), nullptr),
                  caminho);
          break;
        case TipoCampo::Imagem:
          break;
        case TipoCampo::Texto:
        case TipoCampo::Memo:
          Confere(worksheet_write_string(folha, linha, col, v.AsString().c_str(), nullptr), caminho);
          break;
      }
    }
  }
}

}  // namespace

void ExportaPlanilha(report::FonteDeLinhas& tabela, const std::string& caminho, const std::string& nomePlanilha) {
  std::unique_ptr<lxw_workbook, FechaLivro> livro(workbook_new(caminho.c_str()));
  if (!livro) throw ErroArquivo("Não foi possível criar a planilha " + caminho);
  std::error_code ec;
  try {
    Escreve(livro.get(), tabela, caminho, nomePlanilha);
  } catch (...) {
    livro.reset();  // the library writes on close: take away what it wrote
    std::filesystem::remove(caminho, ec);
    throw;
  }
  const lxw_error e = workbook_close(livro.release());
  if (e != LXW_NO_ERROR) std::filesystem::remove(caminho, ec);
  Confere(e, caminho);
}

}  // namespace office
